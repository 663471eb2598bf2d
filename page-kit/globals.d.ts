// The bridge that render gives every page (and every frame) in the
// application's windows, before any script of the page runs. Outside the
// application neither global exists: test with `typeof WinNativeBridge`.

/**
 * The application's side of the page: two lookups and two notices. Its
 * methods are plain writable properties; the object can be replaced.
 */
interface WinNativeBridge {
  /**
   * The text the application stored under "auth" in its data file
   * (`_db_cef_data.dat`), read afresh at every call; `""` when there is
   * none. Arguments are ignored.
   */
  getAuth(): string;
  /**
   * The text the application stored under "token" in its data file, read
   * afresh at every call; `""` when there is none. Arguments are ignored.
   */
  getToken(): string;
  /**
   * Sends the application's browser process the message "JsCallback" with
   * "toCreateCourse" and `""`, whatever is passed.
   * @returns `true` once sent; `undefined` when it cannot be sent (the
   * frame has no browser); `false`, sending nothing, under the
   * application's origin limit (`--bridge-origins`) in a frame of an origin
   * not listed.
   */
  toCreateCourse(): boolean | undefined;
  /**
   * Sends "JsCallback" with "toGrabOrders" and `""`, whatever is passed.
   * @returns as {@link WinNativeBridge.toCreateCourse}.
   */
  toGrabOrders(): boolean | undefined;
}

declare var WinNativeBridge: WinNativeBridge;

/**
 * Sends `text` to the application's browser process: the message
 * "JsCallback" with "QelCefWebFunction" and `text`, synchronously, once per
 * call. Only the first argument is passed on, and only a string is sent:
 * called with anything else, or with nothing, it sends nothing and returns
 * `undefined`. Unpaired surrogates arrive as U+FFFD.
 *
 * One message carries at most 128 MiB − 64 KiB of UTF-8 for the name and
 * the text together (134,152,175 ASCII characters of text, 44,717,391
 * Chinese ones): a longer text is not sent, and the call returns
 * `undefined`.
 * @returns `true` once sent; `undefined` when not sent; `false`, sending
 * nothing, under the application's origin limit (`--bridge-origins`) in a
 * frame of an origin not listed.
 */
declare function QelCefWebFunction(text: string): boolean | undefined;
