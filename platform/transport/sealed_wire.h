// A large message between the processes travels as its wire form in a
// sealed memory file, passed beside the message, instead of inside the
// message: the engine then copies none of it, and the receiver reads its
// strings straight from the file's pages. The message's own parameters are
// only the wire form's size (SealedWireMarker). Both directions: the UI
// process's answers (a file read) and the page's calls (a file written).
#pragma once

#include <gio/gunixfdlist.h>
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/engine/process_message.h"

namespace ostrel::transport {

// Wire forms of this size or more travel in a sealed memory file.
inline constexpr std::size_t kSealedWireBytes = std::size_t{1} << 20;

// A new memory file holding the list's wire form of `size` bytes
// (WireSize), sealed against any change; -1 when one cannot be made, and
// the message then travels as usual.
int WriteSealedWire(const ListValue& list, std::size_t size);

// The list in a sealed memory file. Refused (nullopt) unless the file is
// sealed against shrinking, growing and writing, is exactly `size` bytes
// and holds a wire form that decodes (DecodeBytes). Large strings point
// into the file's mapping, which they keep. The file descriptor stays the
// caller's.
std::optional<ListValue> ReadSealedWire(int fd, std::uint64_t size);

// The list in the one file of `files`, checked as ReadSealedWire checks it;
// nullopt when the message carries no file or more than one.
std::optional<ListValue> ReadSealedFiles(GUnixFDList* files, std::uint64_t size);

// The callback id at index 0 of the list in the one file of `files`, read
// without decoding the rest (PeekCallbackId): for a list that did not
// decode. Nullopt when there is none, or no single file sealed as
// ReadSealedWire requires.
std::optional<std::int32_t> PeekSealedCallbackId(GUnixFDList* files);

// The parameters of a message whose list travels in a sealed file: the
// wire form's size, a floating GVariant of type "t".
GVariant* SealedWireMarker(std::uint64_t size);
// Whether the parameters are such a marker, and its size.
bool IsSealedWireMarker(GVariant* parameters, std::uint64_t& size);

}  // namespace ostrel::transport
