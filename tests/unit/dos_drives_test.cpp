// DOS names of host names and the mount lines of a DOSBox configuration. The expected short
// names are those the real DOSBox 0.74 showed for the same folders, listed in the same order.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dos/dos_names.hpp"
#include "dos/dosbox_mounts.hpp"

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
  // Each listing below is one the host gave DOSBox 0.74, with what DOSBox made of it.
  const std::vector<std::string> mixed = {"My BBS Folder", "My BBS Fun.txt", "MyBBS-old",
                                          "Data",          "My BBS Files",   "My BBS Files.old"};
  const std::vector<std::string> twelve = {"Long Folder 11", "Long Folder 06", "Long Folder 01",
                                           "Long Folder 04", "Long Folder 10", "Long Folder 08",
                                           "Long Folder 05", "Long Folder 07", "Long Folder 03",
                                           "Long Folder 02", "Long Folder 09", "Long Folder 12"};
  const std::vector<std::string> twelve_with_extensions = {
      "Long Folder 08", "Long Folder 07",     "Long Folder 06", "Long Folder 05.txt",
      "Long Folder 05", "Long Folder 04",     "Long Folder 03", "Long Folder 02",
      "Long Folder 01", "Long Folder 10.doc", "Long Folder 11", "Long Folder 12.txt"};
  const std::vector<std::string> nine_and_three = {
      "Long Fun 1",     "Long Folder 09", "Long Folder 08", "Long Folder 07",
      "Long Folder 06", "Long Folder 05", "Long Fun 2",     "Long Folder 04",
      "Long Folder 03", "Long Folder 02", "Long Folder 01", "Long Fun 3"};
  const std::vector<std::string> eleven_and_two = {
      "Long Folder 11", "Long Fun 2",     "Long Folder 06", "Long Folder 01", "Long Folder 04",
      "Long Folder 10", "Long Folder 08", "Long Folder 05", "Long Folder 07", "Long Folder 03",
      "Long Folder 02", "Long Folder 09", "Long Fun 1"};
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
      // Several long names of one prefix, files and folders alike: the N-th listed is ~N, the
      // extension no part of the numbering.
      {{"My BBS Folder", "MyBBS-old", "Data", "My BBS Files"}, "MYBBSF~1", "My BBS Folder", {}},
      {{"My BBS Folder", "MyBBS-old", "Data", "My BBS Files"}, "MYBBSF~2", "My BBS Files", {}},
      {{"My BBS Files", "My BBS Folder"}, "MYBBSF~1", "My BBS Files", {}},
      {{"My BBS Folder", "My BBS Files"}, "MYBBSF~3", std::nullopt, {}},
      {mixed, "MYBBSF~2.TXT", "My BBS Fun.txt", {}},
      {mixed, "MYBBSF~3", "My BBS Files", {}},
      {mixed, "MYBBSF~4.OLD", "My BBS Files.old", {}},
      {mixed, "MYBBSF~2", std::nullopt, {}},  // the second has an extension
      {mixed, "MYBBSF~3.OLD", std::nullopt, {}},
      // Past ~9 the prefix has five characters.
      {twelve, "LONGFO~9", "Long Folder 03", {}},
      {twelve, "LONGF~10", "Long Folder 02", {}},
      {twelve, "longf~12", "Long Folder 12", {}},
      {twelve, "LONGF~13", std::nullopt, {}},
      {twelve, "LONGF~1", std::nullopt, {}},
      {twelve_with_extensions, "LONGFO~4.TXT", "Long Folder 05.txt", {}},
      {twelve_with_extensions, "LONGF~10.DOC", "Long Folder 10.doc", {}},
      {twelve_with_extensions, "LONGF~11", "Long Folder 11", {}},
      // Prefixes of the same five that stay below ~10 are numbered each on its own.
      {nine_and_three, "LONGFU~2", "Long Fun 2", {}},
      // Once one passes ~9, the others' numbers are DOSBox's doubles: LONGF~10 is two folders,
      // "Long Fun 1" LONGF~11.
      {eleven_and_two, "LONGFO~3", "Long Folder 01", {}},  // numbered before any ~10
      {eleven_and_two, "LONGFU~2", std::nullopt, {"Long Fun 2", "Long Fun 1"}},
      {eleven_and_two, "LONGF~10", std::nullopt, eleven_and_two},
      {{"Long F.text2", "Long Folder 10", "Long Folder 09", "Long Folder 08", "Long Folder 07",
        "Long Folder 06", "Long Folder 05", "Long Folder 04", "Long Folder 03", "Long Folder 02",
        "Long Folder 01", "Long F.text"},
       "LONGF~1.TEX",
       std::nullopt,
       {"Long F.text2", "Long F.text"}},  // both LONGF~1.TEX in DOSBox
      // A host name that looks like a short name shifts DOSBox's numbers, even to doubles.
      {{"My BBS Files", "mybbsf~1"}, "MYBBSF~1", std::nullopt, {"My BBS Files", "mybbsf~1"}},
      {{"My BBS Files", "My BBS Folder", "mybbsf~2"},  // MYBBSF~2 is My BBS Folder, mybbsf~2 ~3
       "MYBBSF~2",
       std::nullopt,
       {"My BBS Files", "My BBS Folder", "mybbsf~2"}},
      {{"abc~1", "Abc Def"}, "ABC~1", "abc~1", {}},
      {{"MYBBSF", "My BBS Files"}, "MYBBSF~1", "My BBS Files", {}},  // a name that fits keeps it
      // Names that fit DOS and differ in letter case only: DATA, DATA~1, DATA~2 in the host's
      // order, numbered with long names of the prefix too; long names so are simply numbered.
      {{"data", "Data", "DATA"}, "DATA~1", std::nullopt, {"data", "Data", "DATA"}},
      {{"My BBS Files", "mybbsfil", "MYBBSFIL"},  // MYBBSF~1, MYBBSFIL, MYBBSF~2
       "MYBBSF~1",
       std::nullopt,
       {"My BBS Files", "mybbsfil", "MYBBSFIL"}},
      {{"My BBS Files", "my bbs files", "MY BBS FILES"}, "MYBBSF~2", "my bbs files", {}},
      {{"data", "Data"}, "DATA", "Data", {}},  // the plain name: found as before, in name order
      {{"DATA", "data"}, "DATA", "DATA", {}},
  };
  for (const NameCase& c : cases) {
    const DosNameMatch match = match_dos_name(c.listed, c.dos_name);
    EXPECT_EQ(match.name, c.found) << c.dos_name;
    EXPECT_EQ(match.candidates, c.candidates) << c.dos_name;
  }
}

// What a short name stands for now against a folder's own: only a name of the same prefix that
// another took the number of has a short name to tell.
TEST(DosNames, TheNumberAnotherFolderTook) {
  struct Case {
    std::vector<std::string> listed;
    std::string dos_name, folder;
    std::optional<std::string> own;
  };
  const std::vector<std::string> two = {"My BBS Folder", "My BBS Files"};
  const std::vector<std::string> twelve = {"Long Folder 11", "Long Folder 06", "Long Folder 01",
                                           "Long Folder 04", "Long Folder 10", "Long Folder 08",
                                           "Long Folder 05", "Long Folder 07", "Long Folder 03",
                                           "Long Folder 02", "Long Folder 09", "Long Folder 12"};
  const Case cases[] = {
      {two, "MYBBSF~1", "My BBS Files", "MYBBSF~2"},
      {two, "mybbsf~1", "My BBS Files", "MYBBSF~2"},
      {two, "MYBBSF~2", "My BBS Files", std::nullopt},  // its own
      {two, "MYBBSF~3", "My BBS Files", std::nullopt},  // a number no name has
      {two, "MYBBSF~1", "Data", std::nullopt},          // a name DOS holds as it is
      {two, "MYBBS~1", "My BBS Files", std::nullopt},   // no name has that prefix
      {twelve, "LONGFO~1", "Long Folder 02", "LONGF~10"},
      {{"My BBS Folder", "My BBS Fun.txt", "My BBS Files", "My BBS Files.old"},
       "MYBBSF~1",
       "My BBS Files.old",
       "MYBBSF~4.OLD"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(renumbered_as(c.listed, c.dos_name, c.folder), c.own)
        << c.dos_name << " " << c.folder;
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
