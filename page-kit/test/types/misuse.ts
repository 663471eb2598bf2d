// Pages that misuse the bridge. Each line that must fail names the error
// it must fail with; no other line may fail.

WinNativeBridge.getToken().then((token: string) => token); // TS2339
const auth: Promise<string> = WinNativeBridge.getAuth(); // TS2322
QelCefWebFunction(42); // TS2345
QelCefWebFunction({ action: 'open', id: 42 }); // TS2345
QelCefWebFunction(); // TS2554
QelCefWebFunction('a', 'b'); // TS2554
WinNativeBridge.getAuth('key'); // TS2554
WinNativeBridge.getToken((token: string) => token); // TS2554
const sent: boolean = QelCefWebFunction('x'); // TS2322
const always: true = WinNativeBridge.toCreateCourse(); // TS2322
WinNativeBridge.toGrabOrders().valueOf(); // TS2532
const length: number = WinNativeBridge.getAuth().length;
WinNativeBridge.QelCefWebFunction('x'); // TS2339
WinNativeBridge.sendOrder('x'); // TS2339
WinNativeBridge.getAuth = () => 42; // TS2322
export { auth, sent, always, length };
