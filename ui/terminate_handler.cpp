// The program links the C++ runtime statically. The runtime's default
// terminate handler prints the demangled type of an uncaught exception to a
// console this windowed program does not have, and brings the whole
// demangler (about 45 KB of the executable) with it. The program throws no
// exception of its own; should the runtime ever end it, it ends as abort
// does, without the text.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
