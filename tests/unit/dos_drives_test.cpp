// DOS names of host names and the mount lines of a DOSBox configuration. The expected short
// names are those the real DOSBox 0.74 showed for the same folders, listed in the same order.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sys/dos_names.hpp"
#include "sys/dosbox_mounts.hpp"

namespace tallix {
namespace {

TEST(DosNames, WhatDosHoldsAsItIs) {
  for (const char* name : {"DATA", "data", "a.b.c", "abcdefgh.ijk", "trail.", "a[1]", "x+y"})
    EXPECT_TRUE(fits_dos(name)) << name;
  for (const char* name :
       {"My BBS Files", "abcdefghi", "ab.cdef", ".hidden", "my.bbs.files", "abcdefghi.j", "a b"})
    EXPECT_FALSE(fits_dos(name)) << name;
}

struct NameCase {
  std::vector<std::string> listed;  // in the host's order
  std::string dos_name;
  std::optional<std::string> found;
  std::vector<std::string> candidates;
};

TEST(DosNames, ShortNamesAsDosboxMakesThem) {
  const std::vector<std::string> alone = {"Data",           "My BBS Files", "MyBBS-old",
                                          "Long Name.text", "my.bbs.files", "x y z.a.b.c",
                                          ".hidden",        "a b.c d"};
  const std::vector<NameCase> cases = {
      {alone, "MYBBSF~1", "My BBS Files", {}},
      {alone, "mybbsf~1", "My BBS Files", {}},  // DOS takes names in any letter case
      {alone, "MYBBS-~1", "MyBBS-old", {}},
      {alone, "LONGNA~1.TEX", "Long Name.text", {}},
      {alone, "MY~1.FIL", "my.bbs.files", {}},  // before the first dot, after the last
      {alone, "XYZ~1.C", "x y z.a.b.c", {}},
      {alone, "HIDDEN~1", ".hidden", {}},
      {alone, "AB~1.CD", "a b.c d", {}},
      {alone, "DATA", "Data", {}},
      {alone, "MYBBSF~2", std::nullopt, {}},      // one name of the prefix is number 1
      {alone, "LONGNA~1", std::nullopt, {}},      // without its extension
      {alone, "MYBBSF~1.TXT", std::nullopt, {}},  // with one it has not
      {alone, "MYBBSF~0", std::nullopt, {}},
      {alone, "NOSUCH~1", std::nullopt, {}},
      {alone, "My BBS Files", "My BBS Files", {}},  // the long name itself
      // Several long names of one prefix: DOSBox numbers them in the host's order.
      {{"My BBS Folder", "MyBBS-old", "Data", "My BBS Files"},
       "MYBBSF~1",
       std::nullopt,
       {"My BBS Folder", "My BBS Files"}},
      {{"My BBS Folder", "My BBS Files"}, "MYBBSF~3", std::nullopt, {}},
      // The extension is no part of the numbering: MYBBSF~1.TXT, MYBBSF~2, MYBBSF~3.OLD.
      {{"My BBS Fun.txt", "My BBS Files", "My BBS Files.old"},
       "MYBBSF~2",
       std::nullopt,
       {"My BBS Files"}},
      // A host name that looks like a short name shifts DOSBox's numbers, even to doubles.
      {{"My BBS Files", "mybbsf~1"}, "MYBBSF~1", std::nullopt, {"My BBS Files", "mybbsf~1"}},
      {{"abc~1", "Abc Def"}, "ABC~1", "abc~1", {}},
      {{"MYBBSF", "My BBS Files"}, "MYBBSF~1", "My BBS Files", {}},  // a name that fits keeps it
      // Names that differ in letter case only: DATA, DATA~1, DATA~2 in the host's order.
      {{"data", "Data", "DATA"}, "DATA~1", std::nullopt, {"data", "Data", "DATA"}},
      {{"data", "Data"}, "DATA", "Data", {}},  // the plain name: found as before, in name order
      {{"DATA", "data"}, "DATA", "DATA", {}},
  };
  for (const NameCase& c : cases) {
    const DosNameMatch match = match_dos_name(c.listed, c.dos_name);
    EXPECT_EQ(match.name, c.found) << c.dos_name;
    EXPECT_EQ(match.candidates, c.candidates) << c.dos_name;
  }
}

struct MountCase {
  std::string what;
  std::string configuration;
  std::vector<std::string> drives;  // LETTER=DIR, "*" for a disk image
};

TEST(DosboxMounts, TheAutoexecLinesAsDosboxReadsThem) {
  const std::vector<MountCase> cases = {
      {"plain", "[autoexec]\nmount c /srv/dos\n", {"C=/srv/dos"}},
      {"quoted, home, options and a drive's colon",
       "[AUTOEXEC]\r\n@MOUNT -t dir C: \"~/dos files\" -freesize 512\r\n"
       "mount d \"/media/cd\" -t cdrom -label BBSCD -usecd 0 -ioctl\r\n",
       {"C=/home/sysop/dos files", "D=/media/cd"}},
      {"first mount wins until unmounted",
       "[autoexec]\nmount c /a\nmount c /b\nmount e /x\nmount -u e\nmount e /y\n",
       {"C=/a", "E=/y"}},
      {"disk images, BIOS drive numbers and lines that mount nothing",
       "[autoexec]\nimgmount d bbs.iso -t iso\nimgmount 2 hdd.img -t hdd -size 512,63,16,142\n"
       "mount\nmount f\nrem mount g /z\n# mount h /z\nmountx i /z\necho mount j /z\n",
       {"D=*"}},
      {"other sections and the lines before",
       "mount a /no\n[sdl]\nmount b /no\n[autoexec]\nmount c /yes\n[dosbox]\nmount d /no\n",
       {"C=/yes"}},
  };
  for (const MountCase& c : cases) {
    std::vector<std::string> drives;
    for (const DriveMapping& m : dosbox_mounts(c.configuration, "dosbox.conf", "/home/sysop")) {
      EXPECT_EQ(m.source, DriveSource::dosbox_conf);
      EXPECT_EQ(m.origin, "dosbox.conf");
      drives.push_back(std::string(1, m.letter) + "=" + (m.disk_image ? "*" : m.directory));
    }
    EXPECT_EQ(drives, c.drives) << c.what;
  }
}

}  // namespace
}  // namespace tallix
