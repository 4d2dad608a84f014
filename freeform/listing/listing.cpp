/*
 * Gives the listing functions bodies that throw std::logic_error, so a call returns no text,
 * writes no line and leaves a caller's line counter as it was.
 */
#include "freeform/listing/listing.h"

#include <stdexcept>

namespace oredit {

std::string plainNumberText(double) { throw std::logic_error("plainNumberText is not built yet"); }
std::string formatObjectiveLine(const HostRecord&, int) { throw std::logic_error("not built yet"); }
std::string formatConstraintLine(const HostRecord&, int) { throw std::logic_error("not built yet"); }
void countListingLine(Session&, int&) { throw std::logic_error("not built yet"); }
void writeFreeFormatListing(Session&) { throw std::logic_error("not built yet"); }

}  // namespace oredit
