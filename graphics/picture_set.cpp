#include "graphics/picture_set.h"

#include <string>
#include <utility>

#include "base/bytes.h"
#include "graphics/picture_sl.h"

namespace graphics {

std::vector<std::uint8_t> EncodePictureSet(const std::vector<PictureBlock>& blocks) {
  std::vector<std::uint8_t> out = {0x42, 0x50, static_cast<std::uint8_t>(blocks.size())};
  for (const PictureBlock& block : blocks) {
    base::PutU16(out, static_cast<std::uint32_t>(block.size()));
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

base::Status DecodePictureSet(std::span<const std::uint8_t> file, PictureSet* set) {
  set->blocks.clear();
  if (file.size() < 3 || file[0] != 0x42 || file[1] != 0x50 || file[2] != kPictureCount)
    return base::Status::WrongFormat("keine Bilddatei mit " + std::to_string(kPictureCount) +
                                     " Bildern");
  std::vector<PictureBlock> blocks;
  std::size_t pos = 3;
  for (int i = 0; i < kPictureCount; ++i) {
    const std::string picture = "Bild " + std::to_string(i + 1) + ": ";
    base::ByteReader reader(file.subspan(pos));
    const std::size_t length = reader.U16();
    pos += 2;
    if (!reader.ok() || file.size() - pos < length)
      return base::Status::Truncated(picture + "die Datei endet zu früh");
    const std::span<const std::uint8_t> block = file.subspan(pos, length);
    SlHeader header;
    std::vector<std::uint8_t> planes;
    if (base::Status unpacked = UnpackSl(block, &header, &planes); !unpacked.ok())
      return unpacked.Prefixed(picture);
    blocks.emplace_back(block.begin(), block.end());
    pos += length;
  }
  if (pos != file.size()) return base::Status::BadData("Bilddatei: Bytes nach dem letzten Bild");
  set->blocks = std::move(blocks);
  return {};
}

}  // namespace graphics
