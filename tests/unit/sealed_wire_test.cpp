/*
 * Checks the path by which a large list travels as a sealed memory file instead of inline bytes. A
 * list is measured, written to a descriptor, then decoded from that descriptor or from a GLib
 * descriptor list, and the result is compared with the original. Hand-made files with missing
 * seals, wrong sizes or damaged bytes go through the same readers and must be refused. Leaks show
 * up in a count of this process's mappings, which relies on the memory files being named
 * "ostrel-message".
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/transport/message_codec.h"
#include "platform/transport/sealed_wire.h"

namespace ostrel {
namespace {

// A large answer as ReadFile sends it: callback id, error, the text.
ListValue LargeAnswer() {
  // The text alone is kSealedWireBytes long, so the whole encoded list is larger than that.
  std::string text(transport::kSealedWireBytes, 'x');
  // Eight bytes replace eight, so the length does not change. The explicit count carries the NUL,
  // where a plain C string would end after "a"; the bytes above 0x7F show that content is kept
  // byte for byte.
  text.replace(0, 8, std::string("a\0\xC3\xBF\xF0\x9F\x98\x80", 8));
  ListValue nested;
  nested.SetString(0, text);
  ListValue list;
  list.SetInt(0, 7);
  list.SetInt(1, 0);
  list.SetString(2, text);
  list.SetList(3, nested);
  list.SetString(4, "small");
  return list;
}

// The mappings of message files this process holds.
std::size_t MessageMappings() {
  // The kernel lists a memory file's mapping under the name given to memfd_create, one line per
  // mapping. If the list cannot be opened the count is 0.
  std::size_t count = 0;
  if (FILE* maps = std::fopen("/proc/self/maps", "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, maps) != nullptr) {
      count += std::string(line).find("ostrel-message") != std::string::npos;
    }
    std::fclose(maps);
  }
  return count;
}

// A memory file holding `bytes`, sealed with `seals`.
int MemoryFile(const std::string& bytes, int seals) {
  // Without MFD_ALLOW_SEALING the kernel refuses later F_ADD_SEALS calls. The caller owns the
  // returned descriptor.
  const int fd = memfd_create("ostrel-message", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  // The bytes go in before the seals, because F_SEAL_WRITE would make the write fail. With `seals`
  // 0 the file stays unsealed.
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      (seals != 0 && fcntl(fd, F_ADD_SEALS, seals) != 0)) {
    close(fd);
    return -1;
  }
  return fd;
}

TEST(SealedWireTest, LargeListRoundTripsAndItsStringsLiveInTheMappingUntilTheyGo) {
  const ListValue list = LargeAnswer();
  const std::size_t size = transport::WireSize(list);
  const int fd = transport::WriteSealedWire(list, size);
  ASSERT_GE(fd, 0);
  const int seals = fcntl(fd, F_GET_SEALS);
  // F_SEAL_SEAL is expected too, so that the set of seals is final.
  EXPECT_EQ(seals & (F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL),
            F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
  EXPECT_EQ(lseek(fd, 0, SEEK_END), static_cast<off_t>(size));
  EXPECT_EQ(MessageMappings(), 0u) << "the writer's mapping is gone";

  std::optional<ListValue> decoded = transport::ReadSealedWire(fd, size);
  close(fd);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_TRUE(*decoded == list);
  // Two large strings, one in the nested list, share a single mapping, hence 1 and not 2.
  EXPECT_EQ(MessageMappings(), 1u) << "large strings point into the file, which outlives its descriptor";
  // Copied out before the reset, since the referenced bytes go away with the mapping.
  const std::string kept(decoded->GetStringRef(2));
  decoded.reset();
  EXPECT_EQ(MessageMappings(), 0u) << "the mapping goes with the last value in it";
  EXPECT_EQ(kept, list.GetStringRef(2));
}

TEST(SealedWireTest, RefusesFilesThatAreNotSealedOrNotTheWireForm) {
  const ListValue list = LargeAnswer();
  const std::string wire = transport::EncodeBytes(list);
  // F_SEAL_SEAL is left out here, unlike in the writer's own files.
  const int allSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;
  struct Case {
    const char* name;
    std::string bytes;
    int seals;
    std::uint64_t claimedSize;
  };
  // Rows with the full seals and a matching size, such as the half-length one, get past those
  // checks and leave the refusal to the decoder. The rows one byte off keep a good file and change
  // just the claimed size.
  const Case cases[] = {
      {"not sealed: the sender could shrink it under the reader", wire, 0, wire.size()},
      {"sealed against shrinking only: its bytes could still change", wire, F_SEAL_SHRINK, wire.size()},
      {"a size other than the file's", wire, allSeals, wire.size() - 1},
      {"a size beyond the file's", wire, allSeals, wire.size() + 1},
      {"bytes that are not the wire form", std::string(wire.size(), '\xFF'), allSeals, wire.size()},
      {"a wire form cut short", wire.substr(0, wire.size() / 2), allSeals, wire.size() / 2},
      {"empty", "", allSeals, 0},
      {"beyond the decoder's limit", wire, allSeals, transport::kMaxWireBytes + 1},
  };
  for (const Case& c : cases) {
    // An empty file still succeeds here: a write of 0 bytes returns 0, which equals the size asked
    // for.
    const int fd = MemoryFile(c.bytes, c.seals);
    ASSERT_GE(fd, 0) << c.name;
    EXPECT_FALSE(transport::ReadSealedWire(fd, c.claimedSize).has_value()) << c.name;
    close(fd);
  }
  EXPECT_EQ(MessageMappings(), 0u) << "a refused file is not left mapped";

  // A plain file has no seals at all; no descriptor at all.
  char path[] = "/tmp/ostrel-sealed-XXXXXX";
  const int plain = mkstemp(path);
  ASSERT_GE(plain, 0);
  // The name goes at once, so nothing stays in /tmp if a later assertion ends the test; the open
  // descriptor keeps the file usable.
  unlink(path);
  ASSERT_EQ(write(plain, wire.data(), wire.size()), static_cast<ssize_t>(wire.size()));
  EXPECT_FALSE(transport::ReadSealedWire(plain, wire.size()).has_value());
  close(plain);
  EXPECT_FALSE(transport::ReadSealedWire(-1, wire.size()).has_value());
}

TEST(SealedWireTest, AMessageCarriesExactlyOneFile) {
  const ListValue list = LargeAnswer();
  const std::size_t size = transport::WireSize(list);
  const int first = transport::WriteSealedWire(list, size);
  const int second = transport::WriteSealedWire(list, size);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  GUnixFDList* none = g_unix_fd_list_new();
  EXPECT_FALSE(transport::ReadSealedFiles(none, size).has_value());
  EXPECT_FALSE(transport::ReadSealedFiles(nullptr, size).has_value());
  // The new list takes ownership of the descriptor, so from here `first` is closed with `one`.
  GUnixFDList* one = g_unix_fd_list_new_from_array(&first, 1);
  std::optional<ListValue> decoded = transport::ReadSealedFiles(one, size);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_TRUE(*decoded == list);
  // `first` already belongs to `one`, so `two` gets a duplicate; otherwise both lists would close
  // the same descriptor. `second` has no owner yet and is handed over as it is.
  const int both[] = {dup(first), second};
  GUnixFDList* two = g_unix_fd_list_new_from_array(both, 2);
  EXPECT_FALSE(transport::ReadSealedFiles(two, size).has_value());
  g_object_unref(none);
  g_object_unref(one);
  g_object_unref(two);
}

// The callback id of a list that does not decode is still read, as the
// inline form's is.
TEST(SealedWireTest, TheCallbackIdIsReadFromAFileThatDoesNotDecode) {
  ListValue list;
  list.SetInt(0, 41);
  std::string wire = transport::EncodeBytes(list);
  wire += '\x00';  // a byte too many: not the wire form
  const int fd = MemoryFile(wire, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE);
  ASSERT_GE(fd, 0);
  // Must come before the descriptor passes to the list below.
  EXPECT_FALSE(transport::ReadSealedWire(fd, wire.size()).has_value());
  GUnixFDList* one = g_unix_fd_list_new_from_array(&fd, 1);
  EXPECT_EQ(transport::PeekSealedCallbackId(one), std::optional<std::int32_t>(41));
  const int empty = MemoryFile("", F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE);
  ASSERT_GE(empty, 0);
  GUnixFDList* short_ = g_unix_fd_list_new_from_array(&empty, 1);
  EXPECT_EQ(transport::PeekSealedCallbackId(short_), std::nullopt);
  // The same bytes that gave 41 above, but without seals: reading the id demands a sealed file
  // just as decoding does.
  const int unsealed = MemoryFile(wire, 0);
  ASSERT_GE(unsealed, 0);
  GUnixFDList* open = g_unix_fd_list_new_from_array(&unsealed, 1);
  EXPECT_EQ(transport::PeekSealedCallbackId(open), std::nullopt);
  g_object_unref(open);
  GUnixFDList* none = g_unix_fd_list_new();
  EXPECT_EQ(transport::PeekSealedCallbackId(none), std::nullopt);
  EXPECT_EQ(transport::PeekSealedCallbackId(nullptr), std::nullopt);
  g_object_unref(one);
  g_object_unref(short_);
  g_object_unref(none);
}

TEST(SealedWireTest, MarkerCarriesTheSizeAndIsNotAnInlineList) {
  // A new GVariant is floating; sinking it gives the test a reference of its own to release.
  GVariant* marker = g_variant_ref_sink(transport::SealedWireMarker(123456789012ULL));
  std::uint64_t size = 0;
  EXPECT_TRUE(transport::IsSealedWireMarker(marker, size));
  // The size is above 32 bits: cut to 32 it would come back as 3197704724.
  EXPECT_EQ(size, 123456789012ULL);
  EXPECT_FALSE(transport::DecodeList(marker).has_value());
  g_variant_unref(marker);

  // The same large list still encodes inline when asked to, so the marker is recognised by its
  // form and not by how much data there is.
  GVariant* inlineList = g_variant_ref_sink(transport::EncodeList(LargeAnswer()));
  EXPECT_FALSE(transport::IsSealedWireMarker(inlineList, size));
  g_variant_unref(inlineList);
  EXPECT_FALSE(transport::IsSealedWireMarker(nullptr, size));
}

}  // namespace
}  // namespace ostrel
