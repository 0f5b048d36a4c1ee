/*
 * Carries requests from the engine to static Java methods and brings the answers back as native
 * strings. A request obtains the JNIEnv of the current thread, finds class and method, passes its
 * text as a Java string and clears whatever exception the Java side threw. The void requests share
 * one template, while the string request has its own path because it must tell an unreachable
 * bridge from an empty answer. Answers to callback requests come in separately through the
 * exported native function, which hands them to the engine.
 */
#include "toolkit/bridge/KQJniBridge.h"

#include "engine/base/Log.h"

namespace {

constexpr const char* kLogTag = "KQUtils";

// Clears a pending Java exception (logging it) so the next JNI call is legal.
bool clearException(JNIEnv* env, const char* operation) {
  // With an exception pending, JNI permits only a few calls, such as the describe and clear below,
  // so this check belongs right after each call that can throw.
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();
  env->ExceptionClear();
  engine::logWarning(kLogTag, "%s: %s", operation, "the Java part threw an exception");
  return true;
}

// A local reference released when it goes out of scope.
template <class T>
class LocalRef {
 public:
  LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  // On a natively attached thread, local references are not freed by a return to Java, so without
  // this each request would add to the reference table.
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  // A copy would delete the same reference twice.
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  T get() const { return ref_; }

 private:
  JNIEnv* env_;
  T ref_;
};

// The static method of the bridge class, or null (with any exception cleared).
jmethodID findMethod(JNIEnv* env, jclass cls, const char* name, const char* signature) {
  // Lets callers pass a failed class lookup straight on and test only the method.
  if (!cls) return nullptr;
  jmethodID method = env->GetStaticMethodID(cls, name, signature);
  if (clearException(env, name) || !method) return nullptr;
  return method;
}

jclass findBridgeClass(JNIEnv* env) {
  jclass cls = env->FindClass(KQJniBridge::JAVA_CLASS);
  if (clearException(env, "FindClass")) return nullptr;
  return cls;
}

// Copies a Java string as modified UTF-8, sized by its byte length; null reads as empty.
std::string copyJavaString(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize bytes = env->GetStringUTFLength(text);
  const char* chars = env->GetStringUTFChars(text, nullptr);
  // Null means that the VM could not provide the characters and has left an exception pending.
  if (!chars) {
    clearException(env, "GetStringUTFChars");
    return {};
  }
  // The copy must be made before the release, after which the characters are no longer valid.
  std::string copy(chars, static_cast<size_t>(bytes));
  env->ReleaseStringUTFChars(text, chars);
  return copy;
}

}  // namespace

JNIEnv* KQJniBridge::env() const {
  if (!vm_) return nullptr;
  JNIEnv* env = nullptr;
  // A thread that the VM already knows gets its environment here; attaching below is only for one
  // that it does not.
  if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
  if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
    engine::logError(kLogTag, "%s: %s", "bridge", "cannot attach the engine thread to the Java VM");
    return nullptr;
  }
  return env;
}

// Calls a static void method of the bridge class with the leading int
// arguments and the text last; false when there is no VM or no such method.
template <class... Ints>
bool KQJniBridge::callVoid(const char* name, const char* signature, const std::string& text, Ints... ints) {
  JNIEnv* env = this->env();
  if (!env) return false;
  LocalRef<jclass> cls(env, findBridgeClass(env));
  jmethodID method = findMethod(env, cls.get(), name, signature);
  if (!method) return false;
  LocalRef<jstring> argument(env, env->NewStringUTF(text.c_str()));
  env->CallStaticVoidMethod(cls.get(), method, static_cast<jint>(ints)..., argument.get());
  // An exception inside the Java method still counts as a delivered request, so the result stays
  // true.
  clearException(env, name);
  return true;
}

bool KQJniBridge::actionVoid(int action, const std::string& text) {
  return callVoid("cpp_actionvoid", "(ILjava/lang/String;)V", text, action);
}

bool KQJniBridge::actionVoidCallback(int action, int tag, const std::string& text) {
  // The action comes before the tag here, while the answer arrives in the order tag, value,
  // action.
  return callVoid("cpp_actionvoid_callback", "(IILjava/lang/String;)V", text, action, tag);
}

std::optional<std::string> KQJniBridge::actionReturnString(int action, const std::string& text) {
  JNIEnv* env = this->env();
  // No value means that the request could not be made; an empty string means that it was made but
  // the method threw or returned null or empty text.
  if (!env) return std::nullopt;
  LocalRef<jclass> cls(env, findBridgeClass(env));
  jmethodID method = findMethod(env, cls.get(), "cpp_action_retstring", "(ILjava/lang/String;)Ljava/lang/String;");
  if (!method) return std::nullopt;
  LocalRef<jstring> argument(env, env->NewStringUTF(text.c_str()));
  LocalRef<jstring> answer(
      env, static_cast<jstring>(env->CallStaticObjectMethod(cls.get(), method, static_cast<jint>(action), argument.get())));
  if (clearException(env, "cpp_action_retstring")) return std::string();
  return copyJavaString(env, answer.get());
}

bool KQJniBridge::registerNatives(JNIEnv* env) {
  LocalRef<jclass> cls(env, findBridgeClass(env));
  if (!cls.get()) return false;
  const JNINativeMethod method = {const_cast<char*>("cppcallback"), const_cast<char*>("(ILjava/lang/String;I)V"),
                                  reinterpret_cast<void*>(&Java_kq_utils_KQUtils_cppcallback)};
  // Name and signature must match the native declaration in the Java class; a mismatch fails here
  // and leaves an exception to clear.
  if (env->RegisterNatives(cls.get(), &method, 1) != JNI_OK) {
    clearException(env, "RegisterNatives");
    return false;
  }
  return true;
}

extern "C" JNIEXPORT void JNICALL Java_kq_utils_KQUtils_cppcallback(JNIEnv* env, jclass, jint tag, jstring value,
                                                                      jint action) {
  // Runs on the Java thread that made the call. The text is copied first, so the receiver does not
  // depend on the Java reference.
  engine::deliverBridgeAnswer(tag, copyJavaString(env, value), action);
}
