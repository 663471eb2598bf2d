/*
 * Pins down the reference counting that IMPLEMENT_REFCOUNTING and CefRefPtr provide: first with
 * bare AddRef and Release calls, then through smart pointers, then on a class with several CEF
 * interfaces. Counted reports its destruction through an outside counter, which can still be read
 * once the object is gone.
 */
#include <utility>

#include "gtest/gtest.h"
#include "include/cef_app.h"
#include "include/cef_base.h"

namespace {

// Counts its own destructions.
class Counted : public virtual CefBase {
 public:
  explicit Counted(int* destroyed) : destroyed_(destroyed) {}
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;

 private:
  // Private, so outside code cannot delete an object directly or put one on the stack; destruction
  // has to come from Release.
  ~Counted() override { ++*destroyed_; }

  int* const destroyed_;

  IMPLEMENT_REFCOUNTING(Counted);
};

TEST(RefCountingTest, ReleaseDestroysExactlyOnceAtZero) {
  int destroyed = 0;
  Counted* object = new Counted(&destroyed);
  // A new object starts with no references, so the first AddRef brings it to one.
  EXPECT_FALSE(object->HasOneRef());
  object->AddRef();
  EXPECT_TRUE(object->HasOneRef());
  object->AddRef();
  EXPECT_FALSE(object->HasOneRef());
  // Release returns true only for the call that destroys the object: here the count goes from 2 to
  // 1.
  EXPECT_FALSE(object->Release());
  EXPECT_TRUE(object->HasOneRef());
  EXPECT_EQ(destroyed, 0);
  EXPECT_TRUE(object->Release());
  EXPECT_EQ(destroyed, 1);
}

TEST(RefCountingTest, RefPtrHoldsOneReferenceEach) {
  int destroyed = 0;
  CefRefPtr<Counted> first = new Counted(&destroyed);
  EXPECT_TRUE(first->HasOneRef());
  {
    // The copy has the base type yet raises the same count.
    CefRefPtr<CefBase> copy = first;
    EXPECT_FALSE(first->HasOneRef());
    EXPECT_TRUE(copy == first);
  }
  EXPECT_TRUE(first->HasOneRef());

  CefRefPtr<Counted> moved = std::move(first);
  // A move hands over the reference: the source becomes null and the count stays at one.
  EXPECT_FALSE(first);
  EXPECT_TRUE(first == nullptr);
  EXPECT_TRUE(moved->HasOneRef());

  const CefRefPtr<Counted>& self = moved;
  // With a count of one, releasing the old pointer before adding the new reference would destroy
  // the object here. The raw pointer below tests the same order.
  moved = self;  // Self-assignment keeps the object.
  EXPECT_TRUE(moved->HasOneRef());
  moved = moved.get();
  EXPECT_TRUE(moved->HasOneRef());

  CefRefPtr<Counted> other = new Counted(&destroyed);
  moved = other;  // Drops the first object.
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(other->HasOneRef());
  moved = nullptr;
  other = nullptr;
  EXPECT_EQ(destroyed, 2);
}

}  // namespace

namespace {

// An application that is its own render-process handler: one CefBase part.
class App : public CefApp, public CefRenderProcessHandler {
 public:
  App() = default;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // CefApp methods.
  CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() override {
    // The returned pointer counts on this same object, so a caller holding it keeps the whole
    // application alive.
    return this;
  }

 private:
  IMPLEMENT_REFCOUNTING(App);
};

TEST(RefCountingTest, SeveralInterfacesShareOneCount) {
  CefRefPtr<App> app = new App();
  CefRefPtr<CefApp> as_app = app;
  CefRefPtr<CefRenderProcessHandler> handler =
      as_app->GetRenderProcessHandler();
  // The cast goes back from the interface to the App, since the interface part may lie at another
  // address than the object.
  EXPECT_EQ(static_cast<App*>(handler.get()), app.get());
  as_app = nullptr;
  handler = nullptr;
  EXPECT_TRUE(app->HasOneRef());

  // CEF's defaults.
  EXPECT_FALSE(app->GetResourceBundleHandler());
  EXPECT_FALSE(app->GetBrowserProcessHandler());
  EXPECT_FALSE(app->GetLoadHandler());
  EXPECT_FALSE(app->OnBeforeNavigation(nullptr, nullptr, nullptr,
                                       NAVIGATION_LINK_CLICKED, false));
  EXPECT_FALSE(app->OnProcessMessageReceived(nullptr, PID_BROWSER, nullptr));
}

}  // namespace
