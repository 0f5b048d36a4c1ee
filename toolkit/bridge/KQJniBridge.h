// The bridge transport over JNI: requests call the three static methods of
// the Java class "kq/utils/KQUtils", looked up for every request, and answers
// arrive through the native method `cppcallback` of that class.
#pragma once

#include <jni.h>

#include <optional>
#include <string>

#include "engine/platform/PlatformBridge.h"

class KQJniBridge : public engine::PlatformBridge {
 public:
  static constexpr const char* JAVA_CLASS = "kq/utils/KQUtils";

  // `vm` is the process's Java VM; requests run on the engine thread, which
  // is attached to it on first use.
  explicit KQJniBridge(JavaVM* vm) : vm_(vm) {}

  bool actionVoid(int action, const std::string& text) override;
  bool actionVoidCallback(int action, int tag, const std::string& text) override;
  std::optional<std::string> actionReturnString(int action, const std::string& text) override;

  // Binds the Java class's native `cppcallback` to this library's entry point
  // (needed where the VM cannot find the exported name by itself, e.g. when
  // the VM is started by the native side). False when the class is missing.
  static bool registerNatives(JNIEnv* env);

 private:
  JNIEnv* env() const;
  template <class... Ints>
  bool callVoid(const char* name, const char* signature, const std::string& text, Ints... ints);

  JavaVM* vm_;
};

extern "C" JNIEXPORT void JNICALL Java_kq_utils_KQUtils_cppcallback(JNIEnv* env, jclass cls, jint tag, jstring value,
                                                                      jint action);
