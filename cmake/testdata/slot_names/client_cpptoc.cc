// A family file whose message slot has the render-process handler's name.
void ClientCppToC::FillSlots(cef_client_t* structure) {
  structure->get_load_handler = &client_get_load_handler;
  structure->on_process_message_received = &OnProcessMessageReceived;
}
