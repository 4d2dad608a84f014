/*
 * Both stream forms raise std::logic_error at once, leaving the stream and record untouched.
 */
#include <stdexcept>

#include "modelfile/mps.h"

namespace oredit {

MpsReadReport readMpsFile(std::istream&, HostRecord&) { throw std::logic_error("not built yet"); }
void writeMpsFile(const HostRecord&, std::ostream&) { throw std::logic_error("not built yet"); }

}  // namespace oredit
