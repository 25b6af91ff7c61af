#include "sealed_wire.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "message_codec.h"

namespace ostrel::transport {
namespace {

constexpr int kRequiredSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;

}  // namespace

int WriteSealedWire(const ListValue& list, std::size_t size) {
  if (size == 0 || size > kMaxWireBytes) return -1;
  const int fd = ::memfd_create("ostrel-message", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  // The file's pages are claimed first, so that memory that cannot be had
  // fails here rather than as a fault on writing them; they are mapped in
  // one go (MAP_POPULATE) rather than one fault each.
  void* address = ::fallocate(fd, 0, 0, static_cast<off_t>(size)) == 0
                      ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0)
                      : MAP_FAILED;
  if (address == MAP_FAILED) {
    ::close(fd);
    return -1;
  }
  WriteWire(list, static_cast<char*>(address));
  // Sealing against writes needs the writable mapping gone first.
  ::munmap(address, size);
  if (::fcntl(fd, F_ADD_SEALS, kRequiredSeals | F_SEAL_SEAL) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::optional<ListValue> ReadSealedWire(int fd, std::uint64_t size) {
  if (fd < 0 || size == 0 || size > kMaxWireBytes) return std::nullopt;
  // Without the seals the sender could still shrink the file under the
  // mapping (a fault on reading) or change the bytes after they were read.
  const int seals = ::fcntl(fd, F_GET_SEALS);
  struct stat info {};
  if (seals < 0 || (seals & kRequiredSeals) != kRequiredSeals || ::fstat(fd, &info) != 0 ||
      static_cast<std::uint64_t>(info.st_size) != size) {
    g_debug("sealed message refused: not a sealed memory file of %llu bytes", static_cast<unsigned long long>(size));
    return std::nullopt;
  }
  const auto length = static_cast<std::size_t>(size);
  void* address = ::mmap(nullptr, length, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
  if (address == MAP_FAILED) return std::nullopt;
  // Unmapped when the last value pointing into it goes.
  std::shared_ptr<const void> mapping(address,
                                      [length](const void* held) { ::munmap(const_cast<void*>(held), length); });
  std::optional<ListValue> list = DecodeBytes(static_cast<const std::uint8_t*>(address), length, mapping);
  if (!list) g_debug("sealed message refused: its %zu bytes are not the wire form", length);
  return list;
}

std::optional<ListValue> ReadSealedFiles(GUnixFDList* files, std::uint64_t size) {
  gint count = 0;
  const gint* descriptors = files != nullptr ? g_unix_fd_list_peek_fds(files, &count) : nullptr;
  if (count != 1) return std::nullopt;
  return ReadSealedWire(descriptors[0], size);
}

std::optional<std::int32_t> PeekSealedCallbackId(GUnixFDList* files) {
  gint count = 0;
  const gint* descriptors = files != nullptr ? g_unix_fd_list_peek_fds(files, &count) : nullptr;
  if (count != 1) return std::nullopt;
  // Only a sealed memory file is read: any other descriptor (a pipe, a file
  // on a slow mount) could hold the reader up.
  const int seals = ::fcntl(descriptors[0], F_GET_SEALS);
  if (seals < 0 || (seals & kRequiredSeals) != kRequiredSeals) return std::nullopt;
  std::uint8_t head[9];
  if (::pread(descriptors[0], head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) return std::nullopt;
  return PeekCallbackId(head, sizeof head);
}

GVariant* SealedWireMarker(std::uint64_t size) { return g_variant_new_uint64(size); }

bool IsSealedWireMarker(GVariant* parameters, std::uint64_t& size) {
  if (parameters == nullptr || !g_variant_is_of_type(parameters, G_VARIANT_TYPE_UINT64)) return false;
  size = g_variant_get_uint64(parameters);
  return true;
}

}  // namespace ostrel::transport
