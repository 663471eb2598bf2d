#include "host/cef_browser/browser_client.h"

#include <atomic>

#include "cef/binding/capi/browser.h"
#include "cef/binding/capi/values.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/cpp_to_c.h"
#include "cef/binding/no_throw.h"
#include "host/cef_browser/cef_ref.h"
#include "host/cef_browser/controller.h"

namespace cef_browser {

namespace {

using cef_binding::CopyString;
using cef_binding::CppToC;
using cef_binding::NoThrow;

// Every structure argument carries a reference for us: the handlers adopt
// them, so that each is released when the slot returns.
using Browser = CefRef<cef_browser_t>;
using Frame = CefRef<cef_frame_t>;

bool IsMain(const Frame& frame) {
  return frame && frame->is_main(frame.get());
}

class LifeSpanHandler
    : public CppToC<LifeSpanHandler, BrowserClient, cef_life_span_handler_t> {
 public:
  // On CEF's IO thread: the popup gets a windowless view and a client of its
  // own. *CLIENT holds a reference for us on the way in and must hold one
  // for CEF on the way out.
  static int CEF_CALLBACK OnBeforePopup(cef_life_span_handler_t* self,
                                        cef_browser_t* browser,
                                        cef_frame_t* frame,
                                        const cef_string_t*,
                                        const cef_string_t*,
                                        cef_window_open_disposition_t,
                                        int,
                                        const cef_popup_features_t*,
                                        cef_window_info_t* window_info,
                                        cef_client_t** client,
                                        cef_browser_settings_t*,
                                        int*) {
    Browser::Adopt(browser);
    Frame::Adopt(frame);
    return NoThrow("on_before_popup", 0, [&] {
      BrowserClient* opener = Get(self);
      CefRefPtr<BrowserClient> popup =
          new BrowserClient(opener->controller(),
                            BrowserClient::NextPopupNumber(), opener->number());
      window_info->windowless_rendering_enabled = 1;
      cef_client_t* replaced = *client;
      *client = BrowserClient::Wrap(popup);
      if (replaced)
        replaced->base.release(&replaced->base);
      return 0;  // The popup may open.
    });
  }

  static void FillSlots(cef_life_span_handler_t* s) {
    s->on_before_popup = &OnBeforePopup;
    s->on_after_created = [](cef_life_span_handler_t* self,
                             cef_browser_t* browser) {
      Browser adopted = Browser::Adopt(browser);
      NoThrow("on_after_created", [&] {
        BrowserClient* client = Get(self);
        client->controller()->OnAfterCreated(client->number(), client->opener(),
                                             std::move(adopted));
      });
    };
    s->do_close = [](cef_life_span_handler_t*, cef_browser_t* browser) {
      Browser::Adopt(browser);
      return 0;  // Windowless: nothing to close but the browser.
    };
    s->on_before_close = [](cef_life_span_handler_t* self,
                            cef_browser_t* browser) {
      Browser::Adopt(browser);
      NoThrow("on_before_close", [&] {
        BrowserClient* client = Get(self);
        client->controller()->OnBeforeClose(client->number());
      });
    };
  }
};

class LoadHandler
    : public CppToC<LoadHandler, BrowserClient, cef_load_handler_t> {
 public:
  static void FillSlots(cef_load_handler_t* s) {
    s->on_load_end = [](cef_load_handler_t* self, cef_browser_t* browser,
                        cef_frame_t* frame, int) {
      Browser::Adopt(browser);
      Frame adopted = Frame::Adopt(frame);
      NoThrow("on_load_end", [&] {
        BrowserClient* client = Get(self);
        if (IsMain(adopted))
          client->controller()->OnMainFrameLoaded(client->number());
      });
    };
    s->on_load_error = [](cef_load_handler_t* self, cef_browser_t* browser,
                          cef_frame_t* frame, cef_errorcode_t code,
                          const cef_string_t* text, const cef_string_t* url) {
      Browser::Adopt(browser);
      Frame adopted = Frame::Adopt(frame);
      NoThrow("on_load_error", [&] {
        BrowserClient* client = Get(self);
        if (IsMain(adopted)) {
          client->controller()->OnMainFrameFailed(
              client->number(), code, CopyString(text).ToString(),
              CopyString(url).ToString());
        }
      });
    };
  }
};

class DisplayHandler
    : public CppToC<DisplayHandler, BrowserClient, cef_display_handler_t> {
 public:
  static void FillSlots(cef_display_handler_t* s) {
    s->on_console_message = [](cef_display_handler_t* self,
                               cef_browser_t* browser,
                               const cef_string_t* message,
                               const cef_string_t*, int) {
      Browser::Adopt(browser);
      return NoThrow("on_console_message", 0, [&] {
        BrowserClient* client = Get(self);
        // True keeps the message out of CEF's log.
        return client->controller()->OnConsoleMessage(
                   client->number(), CopyString(message).ToString())
                   ? 1
                   : 0;
      });
    };
  }
};

class RenderHandler
    : public CppToC<RenderHandler, BrowserClient, cef_render_handler_t> {
 public:
  static void FillSlots(cef_render_handler_t* s) {
    s->get_view_rect = [](cef_render_handler_t*, cef_browser_t* browser,
                          cef_rect_t* rect) {
      Browser::Adopt(browser);
      *rect = {0, 0, kViewWidth, kViewHeight};
      return 1;
    };
    s->on_paint = [](cef_render_handler_t* self, cef_browser_t* browser,
                     cef_paint_element_type_t type, size_t,
                     const cef_rect_t*, const void* buffer, int width,
                     int height) {
      Browser::Adopt(browser);
      NoThrow("on_paint", [&] {
        BrowserClient* client = Get(self);
        if (type == PET_VIEW)
          client->controller()->OnPaint(client->number(), buffer, width,
                                        height);
      });
    };
  }
};

class Client : public CppToC<Client, BrowserClient, cef_client_t> {
 public:
  static void FillSlots(cef_client_t* s) {
    // Each handler is a new structure carrying the reference CEF takes.
    s->get_life_span_handler = [](cef_client_t* self) {
      return LifeSpanHandler::Wrap(Get(self));
    };
    s->get_load_handler = [](cef_client_t* self) {
      return LoadHandler::Wrap(Get(self));
    };
    s->get_display_handler = [](cef_client_t* self) {
      return DisplayHandler::Wrap(Get(self));
    };
    s->get_render_handler = [](cef_client_t* self) {
      return RenderHandler::Wrap(Get(self));
    };
    s->on_process_message_received = [](cef_client_t* self,
                                        cef_browser_t* browser,
                                        cef_process_id_t,
                                        cef_process_message_t* message) {
      Browser::Adopt(browser);
      CefRef<cef_process_message_t> adopted =
          CefRef<cef_process_message_t>::Adopt(message);
      return NoThrow("on_process_message_received", 0, [&] {
        BrowserClient* client = Get(self);
        client->controller()->OnProcessMessage(client->number(),
                                               adopted.get());
        return 1;
      });
    };
  }
};

}  // namespace

BrowserClient::BrowserClient(Controller* controller, int number, int opener)
    : controller_(controller), number_(number), opener_(opener) {}

// static
int BrowserClient::NextPopupNumber() {
  static std::atomic<int> next{kFirstPopupNumber};
  return next++;
}

// static
cef_client_t* BrowserClient::Wrap(CefRefPtr<BrowserClient> client) {
  return Client::Wrap(client);
}

}  // namespace cef_browser
