/*
 * A stand-in for the bridge that render gives every page in the application:
 * the object WinNativeBridge and the function QelCefWebFunction, answering
 * and relaying as the real bridge does, for running and testing a page in an
 * ordinary browser or in Node.
 *
 *   <script src="bridge.js"></script>              defines PageKit
 *   const { install } = require('render-page-kit') (or import)
 *
 *   const bridge = PageKit.install({ auth: 'a', token: 't' });
 *   QelCefWebFunction('{"open":42}');    // true; bridge.relays holds it
 *   bridge.token = 'u';                  // the next getToken() answers 'u'
 *
 * Not strict code, as the bridge's own script is not: its functions are
 * sloppy-mode functions (their "caller" and "arguments" are null). Loaded
 * as an ES module, or bundled into one, they become strict ones.
 */
(function (root, factory) {
  var kit = factory(root);
  if (typeof module === 'object' && module && module.exports) {
    module.exports.install = kit.install;
  } else {
    root.PageKit = kit;
  }
})(typeof globalThis === 'object' ? globalThis : this, function (root) {

  // Chromium ends a renderer whose message exceeds 128 MiB; a relay's name
  // and text, as UTF-8, may take this much of it.
  var MAX_RELAY_TEXT_BYTES = 128 * 1024 * 1024 - 64 * 1024;

  var OPTIONS = ['auth', 'token', 'onRelay', 'origins', 'url'];

  // The length of TEXT in UTF-8 as Chromium converts it: an unpaired
  // surrogate becomes U+FFFD, three bytes.
  function utf8Size(text) {
    var bytes = 0;
    for (var i = 0; i < text.length; ++i) {
      var unit = text.charCodeAt(i);
      if (unit < 0x80) {
        bytes += 1;
      } else if (unit < 0x800) {
        bytes += 2;
      } else if (unit >= 0xd800 && unit <= 0xdbff && i + 1 < text.length &&
                 isLowSurrogate(text.charCodeAt(i + 1))) {
        bytes += 4;
        ++i;
      } else {
        bytes += 3;
      }
    }
    return bytes;
  }

  function isLowSurrogate(unit) {
    return unit >= 0xdc00 && unit <= 0xdfff;
  }

  // Whether a "JsCallback" with NAME and TEXT can be sent. Every UTF-16 unit
  // takes one to three bytes: only a length between the two is counted.
  function fitsOneMessage(name, text) {
    var room = MAX_RELAY_TEXT_BYTES - utf8Size(name);
    if (text.length * 3 <= room) return true;
    if (text.length > room) return false;
    return utf8Size(text) <= room;
  }

  // TEXT as the browser process receives it: unpaired surrogates replaced.
  var LONE_SURROGATE = /[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g;
  function wellFormed(text) {
    return text.replace(LONE_SURROGATE, '\ufffd');
  }

  // --- The origin limit: the value of render's --bridge-origins. ---

  var OPAQUE_SCHEMES = ['about', 'blob', 'data', 'filesystem', 'javascript'];
  var DEFAULT_PORTS = { http: '80', https: '443', ws: '80', wss: '443', ftp: '21' };

  function scheme(text) {
    var match = /^([a-zA-Z][a-zA-Z0-9+.-]*):/.exec(text);
    return match ? asciiLowerCase(match[1]) : null;
  }

  // A host name (ASCII: punycode for IDN) or a bracketed IPv6 address, in
  // lower case; null when it is neither.
  function host(text) {
    if (!/^\[[0-9a-f:.]+\]$/i.test(text) && !/^[0-9a-z._-]+$/i.test(text))
      return null;
    return asciiLowerCase(text);
  }

  function asciiLowerCase(text) {
    return text.replace(/[A-Z]+/g, function (upper) { return upper.toLowerCase(); });
  }

  // The port as an origin shows it ('' for none or the scheme's default);
  // null when it is no port.
  function port(schemeName, text) {
    if (!/^[0-9]{0,5}$/.test(text)) return null;
    if (text === '') return '';
    var number = Number(text);
    if (number > 65535) return null;
    var shown = String(number);
    return DEFAULT_PORTS[schemeName] === shown ? '' : shown;
  }

  // "scheme://host[:port]" of TEXT, normalised, or "file://"; null when TEXT
  // has no origin of its own or, as an ENTRY of the list, is more than one.
  function origin(text, entry) {
    var name = scheme(text);
    if (name === null || OPAQUE_SCHEMES.indexOf(name) >= 0) return null;
    var start = name.length + 1;
    if (text.substr(start, 2) !== '//') return null;
    var rest = text.slice(start + 2);
    var end = rest.search(/[/?#]/);
    var authority = end < 0 ? rest : rest.slice(0, end);
    var after = end < 0 ? '' : rest.slice(end);
    if (entry && after !== '' && after !== '/') return null;
    if (name === 'file') return entry && authority !== '' ? null : 'file://';
    var at = authority.lastIndexOf('@');
    if (at >= 0) {
      if (entry) return null;
      authority = authority.slice(at + 1);
    }
    var colon = authority.lastIndexOf(':');
    if (colon < authority.lastIndexOf(']')) colon = -1;
    var hostName = host(colon < 0 ? authority : authority.slice(0, colon));
    var portText = port(name, colon < 0 ? '' : authority.slice(colon + 1));
    if (hostName === null || portText === null) return null;
    return name + '://' + hostName + (portText === '' ? '' : ':' + portText);
  }

  // The listed origins; none at all when one entry is not an origin.
  function parseOrigins(value) {
    var origins = [];
    var entries = value.split(',');
    for (var i = 0; i < entries.length; ++i) {
      var normalised = origin(entries[i], true);
      if (normalised === null) return [];
      origins.push(normalised);
    }
    return origins;
  }

  // --- install ---

  function checkValue(name, value) {
    if (value !== undefined && typeof value !== 'string')
      throw new TypeError('PageKit.install: ' + name + ' must be a string or undefined, not ' + typeof value);
    return value;
  }

  function readOptions(options) {
    if (options === undefined) options = {};
    if (typeof options !== 'object' || options === null)
      throw new TypeError('PageKit.install takes an object of options');
    Object.keys(options).forEach(function (key) {
      if (OPTIONS.indexOf(key) < 0)
        throw new TypeError('PageKit.install: unknown option "' + key + '" (known: ' + OPTIONS.join(', ') + ')');
    });
    if (options.onRelay !== undefined && typeof options.onRelay !== 'function')
      throw new TypeError('PageKit.install: onRelay must be a function');
    if (options.origins !== undefined && typeof options.origins !== 'string')
      throw new TypeError('PageKit.install: origins must be a string: origins separated by commas, as render\'s --bridge-origins takes them');
    return {
      auth: checkValue('auth', options.auth),
      token: checkValue('token', options.token),
      onRelay: options.onRelay,
      origins: options.origins === undefined ? null : parseOrigins(options.origins),
      url: checkValue('url', options.url),
    };
  }

  // BASE.KEY = VALUE as sloppy script does it: a failed assignment, or one
  // to a primitive, changes nothing and throws nothing.
  function assign(base, key, value) {
    if (base === null || base === undefined)
      throw new TypeError("Cannot set properties of " + base + " (setting '" + key + "')");
    Reflect.set(Object(base), key, value, base);
  }

  function install(options) {
    var state = readOptions(options);
    var relays = [];
    var bridge = {};
    ['auth', 'token'].forEach(function (key) {
      Object.defineProperty(bridge, key, {
        enumerable: true,
        get: function () { return state[key]; },
        set: function (value) { state[key] = checkValue(key, value); },
      });
    });
    Object.defineProperty(bridge, 'relays', { enumerable: true, value: relays });

    function frameUrl() {
      if (state.url !== undefined) return state.url;
      var location = root.location;
      return location && typeof location.href === 'string' ? location.href : '';
    }

    function allowed() {
      if (state.origins === null) return true;
      var frameOrigin = origin(frameUrl(), false);
      return frameOrigin !== null && state.origins.indexOf(frameOrigin) >= 0;
    }

    function lookup(key) {
      return allowed() && state[key] !== undefined ? state[key] : '';
    }

    function relay(name, text) {
      if (!allowed()) return false;
      if (!fitsOneMessage(name, text)) return undefined;
      var sent = { name: name, text: wellFormed(text) };
      relays.push(sent);
      if (state.onRelay) state.onRelay(sent);
      return true;
    }

    // What the bridge's extension script does, step by step: the global
    // variable, an object only where its value is falsy, then the five
    // functions as anonymous function expressions (no name, a prototype,
    // callable with new), each passing the native side what the script's
    // wrapper passes: nothing, or QelCefWebFunction's first argument.
    if (!Object.prototype.hasOwnProperty.call(root, 'WinNativeBridge')) {
      Object.defineProperty(root, 'WinNativeBridge', {
        value: undefined, writable: true, enumerable: true, configurable: false,
      });
    }
    if (!root.WinNativeBridge) assign(root, 'WinNativeBridge', {});
    assign(root.WinNativeBridge, 'getAuth', function () {
      return lookup('auth');
    });
    assign(root.WinNativeBridge, 'toCreateCourse', function () {
      return relay('toCreateCourse', '');
    });
    assign(root.WinNativeBridge, 'toGrabOrders', function () {
      return relay('toGrabOrders', '');
    });
    assign(root, 'QelCefWebFunction', function (param) {
      return typeof param === 'string' ? relay('QelCefWebFunction', param) : undefined;
    });
    assign(root.WinNativeBridge, 'getToken', function () {
      return lookup('token');
    });
    return bridge;
  }

  return { install: install };
});
