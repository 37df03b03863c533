#pragma once
// A numeral too large for a double ("1e400", "-1e999") reads as 0, like a
// text that is no number. Where a window accepts 0 from a field (a Celsius
// temperature: 0 degrees), such a numeral must be refused with the window's
// input message instead of passing for 0.
namespace fw {
class TextField;
}  // namespace fw

namespace proc {

// Whether the field's leading number is a numeral beyond the double range.
bool EntryOverflows(const fw::TextField* field);

}  // namespace proc
