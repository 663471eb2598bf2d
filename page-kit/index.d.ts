// The stand-in bridge of bridge.js: `install` from a module, `PageKit.install`
// where bridge.js is loaded by a <script> tag.

/// <reference path="./globals.d.ts" />

export as namespace PageKit;

/** One "JsCallback" the stand-in sent, as the browser process receives it. */
export interface Relay {
  readonly name: 'QelCefWebFunction' | 'toCreateCourse' | 'toGrabOrders';
  /** The page's text (unpaired surrogates as U+FFFD); `""` for the other two. */
  readonly text: string;
}

export interface InstallOptions {
  /** What `getAuth()` answers; none (`""`) when undefined. */
  auth?: string;
  /** What `getToken()` answers; none (`""`) when undefined. */
  token?: string;
  /** Called with each relay, during the call that sends it. */
  onRelay?: (relay: Relay) => void;
  /**
   * The origin limit, as the browser process gives render's
   * `--bridge-origins`: origins separated by commas. A frame of another
   * origin then gets `""` and `false`. Undefined: no limit.
   */
  origins?: string;
  /**
   * The frame's URL for the origin limit; by default `location.href` of the
   * global object the stand-in was loaded into (none in Node).
   */
  url?: string;
}

/** The stand-in's side: what it answers and what it sent. */
export interface StandInBridge {
  /** Read at every `getAuth()`: assign to change the stored value. */
  auth: string | undefined;
  /** Read at every `getToken()`. */
  token: string | undefined;
  /** Every relay sent, in order; a test may empty it. */
  readonly relays: Relay[];
}

/**
 * Defines `WinNativeBridge` and `QelCefWebFunction` on the global object as
 * render's bridge does, answering from OPTIONS. Call it before the page's
 * own script runs: the application's bridge is there first. Throws a
 * TypeError for an unknown option or a value of the wrong type.
 */
export function install(options?: InstallOptions): StandInBridge;
