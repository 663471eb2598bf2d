/*
 * Runs scripts with V8 and carries calls from script to the extensions' handlers. The engine sets
 * up the platform and one isolate, NewContext hands V8 the extensions registered so far and makes
 * a context, and V8ScriptContext::Run compiles and runs code in it. When script calls a native
 * function, CallNative converts the receiver and arguments with FromV8, calls the handler and
 * converts its answer with ToV8. Objects reach the handler as positions in a table kept for that
 * call, found again through current_call_. Contexts must be destroyed before the engine, whose
 * destructor disposes of the isolate.
 */
#include "standin/runtime/script_engine.h"

#include <libplatform/libplatform.h>
#include <v8.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "standin/runtime/extension_registry.h"
#include "standin/runtime/v8_value.h"

namespace standin {
namespace {

// Caps the frames V8 records for an exception, so a throw 50 calls deep is reported with a depth
// of 10.
constexpr int kStackTraceFrameLimit = 10;

// CefV8Exception with the engine's message text.
class V8Exception : public CefV8Exception {
 public:
  explicit V8Exception(const CefString& message) : message_(message) {}
  V8Exception(const V8Exception&) = delete;
  V8Exception& operator=(const V8Exception&) = delete;

  // CefV8Exception methods.
  CefString GetMessage() override { return message_; }

 private:
  const CefString message_;

  IMPLEMENT_REFCOUNTING(V8Exception);
};

// CefV8StackTrace that knows its depth.
class V8StackTrace : public CefV8StackTrace {
 public:
  explicit V8StackTrace(int frame_count) : frame_count_(frame_count) {}
  V8StackTrace(const V8StackTrace&) = delete;
  V8StackTrace& operator=(const V8StackTrace&) = delete;

  // CefV8StackTrace methods.
  int GetFrameCount() override { return frame_count_; }

 private:
  const int frame_count_;

  IMPLEMENT_REFCOUNTING(V8StackTrace);
};

// Names an object value of one native call by its position in that call's
// table of engine values; it means nothing once the call has returned.
class CallLocal : public EngineHandle {
 public:
  CallLocal(uint64_t call, size_t index) : call_(call), index_(index) {}

  uint64_t call() const { return call_; }
  size_t index() const { return index_; }

 private:
  // Compared with the serial of the call in progress before index_ is used, so a value kept from
  // one call never picks an entry from another call's table.
  const uint64_t call_;
  const size_t index_;
};

// The engine values of the native call in progress.
struct CallFrame {
  // Zero belongs to no call, since CallNative numbers calls from 1.
  uint64_t serial = 0;
  // Filled by FromV8 with objects only: the receiver takes position 0, and for arguments (5, {})
  // the 5 is copied while the object takes position 1.
  std::vector<v8::Local<v8::Value>> values;
};

CefString FromV8String(v8::Isolate* isolate, v8::Local<v8::String> text) {
  std::u16string units(text->Length(), u'\0');
  // Without NO_NULL_TERMINATION V8 could add a terminator; the string already keeps its own.
  text->Write(isolate, reinterpret_cast<uint16_t*>(&units[0]), 0,
              static_cast<int>(units.size()), v8::String::NO_NULL_TERMINATION);
  return CefString(units);
}

v8::Local<v8::String> ToV8String(v8::Isolate* isolate, const CefString& text) {
  v8::Local<v8::String> result;
  if (!v8::String::NewFromTwoByte(
           isolate, reinterpret_cast<const uint16_t*>(text.c_str()),
           v8::NewStringType::kNormal, static_cast<int>(text.length()))
           .ToLocal(&result)) {
    // V8 refuses text beyond its maximum string length; callers then get an empty string, not an
    // empty handle they would have to check.
    return v8::String::Empty(isolate);
  }
  return result;
}

class V8Engine;

// One `native function` of an extension, as V8 asked for it.
struct NativeFunction {
  V8Engine* engine;
  // Position in RegisteredExtensions(), where CallNative looks up the handler.
  size_t extension;
  CefString name;
};

// The text of an extension as V8 takes it: it must outlive the isolate.
struct ExtensionText {
  std::string name;
  std::string source;  // Latin-1.
};

// A v8::Extension whose native functions call the extension's handler.
class BridgeExtension : public v8::Extension {
 public:
  // The base class keeps the two text pointers, not copies. The source length is passed
  // explicitly, so V8 does not look for a terminating NUL to find the end.
  BridgeExtension(V8Engine* engine, size_t index, const ExtensionText& text)
      : v8::Extension(text.name.c_str(),
                      text.source.c_str(),
                      0,
                      nullptr,
                      static_cast<int>(text.source.size())),
        engine_(engine),
        index_(index) {}

  v8::Local<v8::FunctionTemplate> GetNativeFunctionTemplate(
      v8::Isolate* isolate,
      v8::Local<v8::String> name) override;

 private:
  V8Engine* const engine_;
  const size_t index_;
};

// V8 for the whole process: platform, one isolate, entered for good.
class V8Engine : public ScriptEngine {
 public:
  V8Engine();
  V8Engine(const V8Engine&) = delete;
  V8Engine& operator=(const V8Engine&) = delete;
  ~V8Engine() override;

  v8::Isolate* isolate() const { return isolate_; }

  // ScriptEngine methods.
  std::unique_ptr<ScriptContext> NewContext(std::string& error) override;

  // Makes the record on first use and returns the same one for the same pair afterwards.
  NativeFunction* GetNativeFunction(size_t extension, const CefString& name);
  void CallNative(const v8::FunctionCallbackInfo<v8::Value>& info);

  // A CefV8Value for |value|; objects are named in |frame| when given.
  CefRefPtr<CefV8Value> FromV8(v8::Local<v8::Value> value, CallFrame* frame);
  v8::Local<v8::Value> ToV8(CefRefPtr<CefV8Value> value);

 private:
  // Hands V8 the extensions registered since the last call.
  void RegisterNewExtensions();

  // The platform and the allocator are released after the destructor body, so both outlive the
  // isolate that uses them.
  std::unique_ptr<v8::Platform> platform_;
  std::unique_ptr<v8::ArrayBuffer::Allocator> allocator_;
  v8::Isolate* isolate_ = nullptr;
  // Entry i holds the text of RegisteredExtensions()[i], and the size tells how many V8 already
  // has.
  std::vector<std::unique_ptr<ExtensionText>> extensions_;
  // The extension is part of the key, so two extensions can declare functions of the same name. V8
  // holds the records' addresses, so entries must stay while the isolate lives.
  std::map<std::pair<size_t, std::u16string>, std::unique_ptr<NativeFunction>>
      natives_;
  // Points to a frame on the stack of CallNative; null while no native call runs.
  CallFrame* current_call_ = nullptr;
  uint64_t call_count_ = 0;
};

// A context of the engine's isolate.
class V8ScriptContext : public ScriptContext {
 public:
  V8ScriptContext(V8Engine* engine, v8::Local<v8::Context> context)
      : engine_(engine), context_(engine->isolate(), context) {}
  V8ScriptContext(const V8ScriptContext&) = delete;
  V8ScriptContext& operator=(const V8ScriptContext&) = delete;

  // ScriptContext methods.
  ScriptResult Run(const CefString& code) override;

 private:
  V8Engine* const engine_;
  // A Global, because a Local would end with the handle scope of NewContext.
  v8::Global<v8::Context> context_;
};

void CallNativeCallback(const v8::FunctionCallbackInfo<v8::Value>& info) {
  auto* native =
      static_cast<NativeFunction*>(info.Data().As<v8::External>()->Value());
  native->engine->CallNative(info);
}

v8::Local<v8::FunctionTemplate> BridgeExtension::GetNativeFunctionTemplate(
    v8::Isolate* isolate,
    v8::Local<v8::String> name) {
  NativeFunction* native =
      engine_->GetNativeFunction(index_, FromV8String(isolate, name));
  // The record's address travels as the template's data, which is how CallNativeCallback finds its
  // way back to the engine.
  return v8::FunctionTemplate::New(isolate, CallNativeCallback,
                                   v8::External::New(isolate, native));
}

V8Engine::V8Engine()
    : platform_(v8::platform::NewDefaultPlatform()),
      allocator_(v8::ArrayBuffer::Allocator::NewDefaultAllocator()) {
  // V8 requires this order: the platform, then Initialize, then the first isolate.
  v8::V8::InitializePlatform(platform_.get());
  v8::V8::Initialize();
  v8::Isolate::CreateParams params;
  params.array_buffer_allocator = allocator_.get();
  isolate_ = v8::Isolate::New(params);
  // Stays entered until the destructor, so the other methods need no Isolate::Scope.
  isolate_->Enter();
  // Makes V8 attach a stack trace to the message of an exception, from which Run takes the frame
  // count.
  isolate_->SetCaptureStackTraceForUncaughtExceptions(true,
                                                      kStackTraceFrameLimit);
}

V8Engine::~V8Engine() {
  // An isolate must be exited before it is disposed of, and the platform must remain until V8
  // itself is shut down.
  isolate_->Exit();
  isolate_->Dispose();
  v8::V8::Dispose();
  v8::V8::DisposePlatform();
}

void V8Engine::RegisterNewExtensions() {
  const std::vector<Extension>& registered = RegisteredExtensions();
  // With three extensions registered and one already taken, this adds indexes 1 and 2. The
  // positions agree only as long as the registered list grows at its end.
  while (extensions_.size() < registered.size()) {
    const size_t index = extensions_.size();
    auto text = std::make_unique<ExtensionText>();
    text->name = registered[index].name.ToString();
    // CefRegisterExtension took only Latin-1 text.
    for (char16_t unit : registered[index].code.ToString16())
      text->source.push_back(static_cast<char>(unit));
    // The bridge points into *text, which stays at its heap address when the unique_ptr moves into
    // extensions_.
    v8::RegisterExtension(
        std::make_unique<BridgeExtension>(this, index, *text));
    extensions_.push_back(std::move(text));
  }
}

std::unique_ptr<ScriptContext> V8Engine::NewContext(std::string& error) {
  // Must come before the names are collected. An extension registered later appears only in
  // contexts made after that.
  RegisterNewExtensions();
  std::vector<const char*> names;
  for (const auto& text : extensions_)
    names.push_back(text->name.c_str());
  v8::ExtensionConfiguration configuration(static_cast<int>(names.size()),
                                           names.data());
  v8::HandleScope handle_scope(isolate_);
  // Catches what an extension's source throws, so the failure shows only as the empty context
  // below.
  v8::TryCatch try_catch(isolate_);
  v8::Local<v8::Context> context = v8::Context::New(isolate_, &configuration);
  if (context.IsEmpty()) {
    error = "the script context could not be made (an extension failed)";
    return nullptr;
  }
  return std::make_unique<V8ScriptContext>(this, context);
}

NativeFunction* V8Engine::GetNativeFunction(size_t extension,
                                            const CefString& name) {
  std::unique_ptr<NativeFunction>& native =
      natives_[{extension, name.ToString16()}];
  if (!native)
    native.reset(new NativeFunction{this, extension, name});
  return native.get();
}

void V8Engine::CallNative(const v8::FunctionCallbackInfo<v8::Value>& info) {
  auto* native =
      static_cast<NativeFunction*>(info.Data().As<v8::External>()->Value());
  const CefRefPtr<CefV8Handler>& handler =
      RegisteredExtensions()[native->extension].handler;
  // A native function of an extension without a handler can still be called; script gets
  // undefined.
  if (!handler)
    return;
  CallFrame frame;
  frame.serial = ++call_count_;
  // If Execute leads to another native call, that call installs its own frame and puts this one
  // back when it ends.
  CallFrame* const outer = current_call_;
  current_call_ = &frame;
  CefRefPtr<CefV8Value> receiver = FromV8(info.This(), &frame);
  CefV8ValueList arguments;
  for (int i = 0; i < info.Length(); ++i)
    arguments.push_back(FromV8(info[i], &frame));
  CefRefPtr<CefV8Value> retval;
  CefString exception;
  const bool handled =
      handler->Execute(native->name, receiver, arguments, retval, exception);
  // The exception text counts only when the handler returned true, and it then wins over a return
  // value. In the remaining cases script gets undefined.
  if (handled && !exception.empty()) {
    isolate_->ThrowException(
        v8::Exception::Error(ToV8String(isolate_, exception)));
  } else if (handled && retval) {
    info.GetReturnValue().Set(ToV8(retval));
  }
  // Comes after ToV8, which needs this call's table to turn a returned object back into the
  // original.
  current_call_ = outer;
}

CefRefPtr<CefV8Value> V8Engine::FromV8(v8::Local<v8::Value> value,
                                       CallFrame* frame) {
  if (value->IsNull())
    return CefV8Value::CreateNull();
  if (value->IsBoolean())
    return CefV8Value::CreateBool(value->IsTrue());
  // Tested before IsNumber, which is true for integers too: 3 becomes an int, while 2.5 and
  // 2147483648, one past the int32 range, become doubles.
  if (value->IsInt32())
    return CefV8Value::CreateInt(value.As<v8::Int32>()->Value());
  if (value->IsNumber())
    return CefV8Value::CreateDouble(value.As<v8::Number>()->Value());
  if (value->IsString())
    return CefV8Value::CreateString(
        FromV8String(isolate_, value.As<v8::String>()));
  // Takes in undefined and also primitives without a counterpart here, such as symbols.
  if (!value->IsObject())
    return CefV8Value::CreateUndefined();
  // Arrays and functions are objects to V8 as well, so the plain object is what remains after both
  // tests.
  const V8Value::Kind kind = value->IsArray()      ? V8Value::Kind::kArray
                             : value->IsFunction() ? V8Value::Kind::kFunction
                                                   : V8Value::Kind::kObject;
  // Without a call there is no table to point into, so the value keeps only its kind.
  if (!frame)
    return new V8Value(kind);
  frame->values.push_back(value);
  return new V8Value(kind, std::make_unique<CallLocal>(
                               frame->serial, frame->values.size() - 1));
}

v8::Local<v8::Value> V8Engine::ToV8(CefRefPtr<CefV8Value> value) {
  // A string of our own is handed over without a copy.
  auto* own = dynamic_cast<V8Value*>(value.get());
  if (own && own->kind() == V8Value::Kind::kString)
    return ToV8String(isolate_, own->string_value());
  if (value->IsNull())
    return v8::Null(isolate_);
  if (value->IsBool())
    return v8::Boolean::New(isolate_, value->GetBoolValue());
  // Tested before IsDouble, which V8Value also answers with true for an int.
  if (value->IsInt())
    return v8::Integer::New(isolate_, value->GetIntValue());
  if (value->IsDouble())
    return v8::Number::New(isolate_, value->GetDoubleValue());
  if (value->IsString())
    return ToV8String(isolate_, value->GetStringValue());
  // An object is itself only within the call that received it.
  auto* local = own ? dynamic_cast<CallLocal*>(own->engine_handle()) : nullptr;
  // If a handler in call 1 keeps an object and returns it from nested call 2, the serials 1 and 2
  // differ and script gets undefined. Once call 2 has ended, the same object works again in call
  // 1.
  if (local && current_call_ && local->call() == current_call_->serial)
    return current_call_->values[local->index()];
  return v8::Undefined(isolate_);
}

ScriptResult V8ScriptContext::Run(const CefString& code) {
  v8::Isolate* isolate = engine_->isolate();
  v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Context> context = context_.Get(isolate);
  v8::Context::Scope context_scope(context);
  v8::TryCatch try_catch(isolate);
  ScriptResult result;
  v8::Local<v8::Script> script;
  v8::Local<v8::Value> value;
  // Each step gives an empty handle on failure: a syntax error stops at Compile, a thrown
  // exception at Run.
  if (v8::Script::Compile(context, ToV8String(isolate, code))
          .ToLocal(&script) &&
      script->Run(context).ToLocal(&value)) {
    // Converted while the handle scope is open; the result holds no V8 handle, so it can outlive
    // this method.
    result.value = engine_->FromV8(value, nullptr);
    return result;
  }
  v8::Local<v8::Message> message = try_catch.Message();
  // V8 may leave no message, for example when execution was terminated; the caller still gets a
  // non-null exception to recognize the failure by.
  if (message.IsEmpty()) {
    result.exception = new V8Exception("the script did not complete");
    result.stack_trace = new V8StackTrace(0);
    return result;
  }
  result.exception = new V8Exception(FromV8String(isolate, message->Get()));
  v8::Local<v8::StackTrace> trace = message->GetStackTrace();
  result.stack_trace =
      new V8StackTrace(trace.IsEmpty() ? 0 : trace->GetFrameCount());
  return result;
}

}  // namespace

std::unique_ptr<ScriptEngine> ScriptEngine::Create() {
  return std::make_unique<V8Engine>();
}

}  // namespace standin
