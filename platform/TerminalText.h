#pragma once
// Text made safe for a terminal: names come from files, drops and bus clients, and a name that
// holds control characters would otherwise break a line in two or send the terminal escape
// sequences (a new title, colours, keys put back into its input). Pure; safe on any thread.
#include <string>
#include <string_view>

// text with every control character written as an escape: \n, \r and \t by name, the other
// C0 controls, DEL and the C1 controls (as a UTF-8 sequence, or as a lone byte 0x80..0x9f that
// is not part of one) as \xHH, each byte of them. Everything else, other bytes that are not
// UTF-8 included, stays as it is.
std::string EscapeControls(std::string_view text);
