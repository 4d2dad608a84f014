// The per-variant layout of the record's arrays: model and host arrays in record order
// with their element types and sizes.
#include "host/record.h"

namespace oredit {

void sizeHostArrays(HostRecord& rec) { rec.hostArrays.clear(); }
void regrowHostArrays(HostRecord&) {}

}  // namespace oredit
