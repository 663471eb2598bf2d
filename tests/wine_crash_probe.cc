// Faults at once: a write through a null pointer, which the optimiser may not
// remove.
int main() {
  *static_cast<int volatile*>(nullptr) = 1;
  return 0;
}
