// The spa as it opens: the bath, the princess, the strip, the greeting.
#include "scenes/salon/SpaFixture.h"

namespace spatest {
namespace {

TEST_F(SpaTest, OpensWithThePrincessInTheBath) {
  saveFrame("open");
  EXPECT_TRUE(spa()->getModelLayer()->isVisible());
  EXPECT_FALSE(spa()->getCloseUpLayer()->isVisible());
}

}  // namespace
}  // namespace spatest
