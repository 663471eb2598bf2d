// @ts-check
// The orders panel's logic: what it asks of the application and what it
// shows. The application's bridge is typed by render-page-kit.

/** @typedef {{ id: number, title: string }} Order */

/** Whether the page runs inside the application (or beside the stand-in). */
export function inApplication() {
  return typeof WinNativeBridge === 'object' && typeof QelCefWebFunction === 'function';
}

/**
 * Asks the application to open ORDER.
 * @param {Order} order
 * @returns {'sent' | 'refused' | 'not sent'}
 */
export function openOrder(order) {
  const sent = QelCefWebFunction(JSON.stringify({ action: 'open', id: order.id }));
  return sent === true ? 'sent' : sent === false ? 'refused' : 'not sent';
}

/** Asks the application to fetch new orders; whether it was told. */
export function grabOrders() {
  return WinNativeBridge.toGrabOrders() === true;
}

/** The header's text: the application holds a token once signed in. */
export function signedInText() {
  return WinNativeBridge.getToken() === '' ? 'Not signed in' : 'Signed in';
}
