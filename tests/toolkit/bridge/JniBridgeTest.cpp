// The JNI transport against a real Java VM started in this process, with a
// small Java stand-in of the companion class (compiled by the test build).
#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "engine/scene/Director.h"
#include "toolkit/KQUtils.h"
#include "toolkit/bridge/KQJniBridge.h"

namespace {

// Set once by the environment before the first test; the helpers and the fixture below depend on
// it.
JavaVM* g_vm = nullptr;

// One VM per process: a VM cannot be created again after it is destroyed.
class JavaVmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The options hold a bare pointer into this string, so it has to live until the VM has been
    // created.
    std::string classPath = std::string("-Djava.class.path=") + KQ_BRIDGE_CLASSPATH;
    // No performance-data file: the VM would leave /tmp/hsperfdata_<user> behind.
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr},
                              {const_cast<char*>("-XX:-UsePerfData"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    // Must match the length of the array above. Its -Xrs option keeps the VM from handling signals
    // such as SIGINT itself.
    args.nOptions = 3;
    args.options = options;
    JNIEnv* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
    ASSERT_TRUE(KQJniBridge::registerNatives(env));
  }
};
// Runs during static initialisation, so the environment is known before the tests start. gtest
// takes ownership and deletes it; the variable exists only to make the call.
[[maybe_unused]] const auto* g_environment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

// GetEnv finds the environment of the calling thread and leaves null on a thread that is not
// attached. The thread that created the VM is attached.
JNIEnv* env() {
  JNIEnv* e = nullptr;
  g_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
  return e;
}

// Calls a static method of the stand-in class that returns a string.
std::string callStringMethod(const char* name) {
  JNIEnv* e = env();
  jclass cls = e->FindClass(KQJniBridge::JAVA_CLASS);
  jmethodID method = e->GetStaticMethodID(cls, name, "()Ljava/lang/String;");
  auto text = static_cast<jstring>(e->CallStaticObjectMethod(cls, method));
  const char* chars = e->GetStringUTFChars(text, nullptr);
  // The copy has to be made before the characters are released, because the pointer is not valid
  // afterwards.
  std::string copy(chars);
  e->ReleaseStringUTFChars(text, chars);
  // Native code that does not return to Java keeps its local references, so they would pile up
  // from call to call.
  e->DeleteLocalRef(text);
  e->DeleteLocalRef(cls);
  return copy;
}

// Sends an answer as the Java part would on its own.
void javaAnswer(int tag, const char* value, int action) {
  JNIEnv* e = env();
  jclass cls = e->FindClass(KQJniBridge::JAVA_CLASS);
  jmethodID method = e->GetStaticMethodID(cls, "answer", "(ILjava/lang/String;I)V");
  // A null value is passed on as a Java null, not as empty text, so that the bridge's handling of
  // null can be tested.
  jstring text = value ? e->NewStringUTF(value) : nullptr;
  e->CallStaticVoidMethod(cls, method, static_cast<jint>(tag), text, static_cast<jint>(action));
  if (text) e->DeleteLocalRef(text);
  e->DeleteLocalRef(cls);
}

// Keeps the answers in order of arrival. The text is copied into a string, so the value must not
// be null; the bridge delivers a Java null as empty text.
class Receiver : public engine::Ref {
 public:
  bool init() { return true; }
  void onAnswer(int tag, const char* value) {
    tags.push_back(tag);
    values.emplace_back(value);
  }
  std::vector<int> tags;
  std::vector<std::string> values;
};

class JniBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bridge_ = std::make_unique<KQJniBridge>(g_vm);
    engine::Director::shared().purge();
    KQUtils::resetState();
    KQUtils::start();
    engine::setPlatformBridge(bridge_.get());
    receiver_ = engine::createDefault<Receiver>();
    // The VM outlives each test, so requests left over from an earlier one are taken out and
    // thrown away here.
    callStringMethod("takeRequests");
  }
  void TearDown() override {
    // The global pointer is cleared first, because the bridge is destroyed together with the
    // fixture.
    engine::setPlatformBridge(nullptr);
    receiver_ = nullptr;
    engine::Director::shared().purge();
  }
  void nextFrame() { engine::Director::shared().mainLoop(1.0f / 60); }

  std::unique_ptr<KQJniBridge> bridge_;
  engine::RefPtr<Receiver> receiver_;
};

TEST_F(JniBridgeTest, RequestsReachTheJavaMethods) {
  KQUtils::openURL("https://example.org");
  KQUtils::hideMoreGameButton();
  // Each entry is the kind, the action number and the text, closed by a semicolon. The second
  // request has no text, which leaves the blank before its semicolon.
  EXPECT_EQ(callStringMethod("takeRequests"), "void 1 https://example.org;void 20 ;");
}

TEST_F(JniBridgeTest, TextAnswersAreCopiedByTheirByteLength) {
  EXPECT_EQ(KQUtils::callaction_retstr(33, ""), "Android 12");
  // The accented letters take two bytes each: 15 characters are 17 bytes, so a copy that counted
  // characters would lose the last two.
  EXPECT_EQ(KQUtils::callaction_retstr(26, ""), "Kindle Fire \xC3\xA9t\xC3\xA9");
  EXPECT_EQ(KQUtils::callaction_retstr(40, nullptr), "answer 40 ");
  EXPECT_EQ(callStringMethod("takeRequests"), "retstring 33 ;retstring 26 ;retstring 40 ;");
}

TEST_F(JniBridgeTest, JavaExceptionsAndNullAnswersReadAsEmpty) {
  EXPECT_EQ(KQUtils::callaction_retstr(98, "x"), "");
  // The exception was cleared: the next request works.
  EXPECT_EQ(KQUtils::callaction_retstr(99, "x"), "");
  EXPECT_EQ(KQUtils::callaction_retstr(33, ""), "Android 12");
}

TEST_F(JniBridgeTest, AnAnswerGivenInsideTheRequestArrivesOnTheNextFrame) {
  KQUtils::showMessageYesNo("Go home?", 107, {receiver_.get(), &Receiver::onAnswer});
  EXPECT_EQ(callStringMethod("takeRequests"), "callback 3 107 Go home?;");
  EXPECT_TRUE(receiver_->tags.empty()) << "never inside the Java call";
  nextFrame();
  ASSERT_EQ(receiver_->tags.size(), 1u);
  EXPECT_EQ(receiver_->tags[0], 107);
  EXPECT_EQ(receiver_->values[0], "YGo home?");
  nextFrame();
  EXPECT_EQ(receiver_->tags.size(), 1u) << "one delivery per answer";
}

TEST_F(JniBridgeTest, LaterAnswersFromJavaReachThePendingReceiver) {
  KQUtils::showARCamera(112, "pose", true, false, true, false, {receiver_.get(), &Receiver::onAnswer}, true, "end");
  // The text packs the arguments in order, joined by bars, with each switch written as 1 or 0.
  EXPECT_EQ(callStringMethod("takeRequests"), "callback 30 112 pose|1|0|1|0|1|end;");
  // Both answers arrive before a frame has run, so they meet in the buffer and one delivery
  // remains.
  javaAnswer(112, "/tmp/photo.png", 30);
  javaAnswer(112, nullptr, 30);  // a null value reads as empty and replaces the buffered one
  nextFrame();
  ASSERT_EQ(receiver_->values.size(), 1u);
  EXPECT_EQ(receiver_->values[0], "");
}

TEST_F(JniBridgeTest, QuitAnswerEndsTheDirector) {
  javaAnswer(0, "Y", 16);
  // No frame is run in between: this answer needs no receiver and takes effect during the call.
  EXPECT_TRUE(engine::Director::shared().isQuitRequested());
}

}  // namespace
