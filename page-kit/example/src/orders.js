// @ts-check
// The orders panel's logic: what it asks of the application and what it
// shows. A classic script in the syntax the application's Chromium (45)
// runs; the bridge is typed by render-page-kit.

var Orders = (function () {
  /** Whether the page runs inside the application (or beside the stand-in). */
  function inApplication() {
    return typeof WinNativeBridge === 'object' && typeof QelCefWebFunction === 'function';
  }

  /**
   * Asks the application to open the order with ID.
   * @param {number} id
   * @returns {'sent' | 'refused' | 'not sent'}
   */
  function openOrder(id) {
    var sent = QelCefWebFunction(JSON.stringify({ action: 'open', id: id }));
    return sent === true ? 'sent' : sent === false ? 'refused' : 'not sent';
  }

  /** Asks the application to fetch new orders; whether it was told. */
  function grabOrders() {
    return WinNativeBridge.toGrabOrders() === true;
  }

  /** The header's text: the application holds a token once signed in. */
  function signedInText() {
    return WinNativeBridge.getToken() === '' ? 'Not signed in' : 'Signed in';
  }

  return {
    inApplication: inApplication,
    openOrder: openOrder,
    grabOrders: grabOrders,
    signedInText: signedInText,
  };
})();
