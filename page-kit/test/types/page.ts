// A page written against the bridge's typings: it type-checks.

type Order = { action: 'open'; id: number };

function hasBridge(): boolean {
  return typeof WinNativeBridge !== 'undefined' && typeof QelCefWebFunction === 'function';
}

function session(): { auth: string; token: string } {
  return { auth: WinNativeBridge.getAuth(), token: window.WinNativeBridge.getToken() };
}

// true: sent; false: this frame's origin is not allowed; undefined: not sent.
function openOrder(order: Order): 'sent' | 'refused' | 'not sent' {
  const sent = QelCefWebFunction(JSON.stringify(order));
  return sent === true ? 'sent' : sent === false ? 'refused' : 'not sent';
}

function createCourse(): boolean {
  return WinNativeBridge.toCreateCourse() ?? false;
}

const grab: () => boolean | undefined = WinNativeBridge.toGrabOrders;
WinNativeBridge.toGrabOrders = () => grab() === true;
if (hasBridge() && session().token.length > 0) openOrder({ action: 'open', id: 42 });
createCourse();
