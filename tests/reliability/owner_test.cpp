#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "config/filechanged.h"
#include "config/inifile.h"
#include "config/menupart.h"
#include "largeini.h"
#include "reliability_files.h"

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

struct stat StatOf(const QString& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(Native(path).constData(), &status), 0) << path.toStdString();
  return status;
}

const passwd* Nobody() { return getpwnam("nobody"); }

void GiveTo(const QString& path, uid_t owner, gid_t group, mode_t mode) {
  ASSERT_EQ(::chown(Native(path).constData(), owner, group), 0);
  ASSERT_EQ(::chmod(Native(path).constData(), mode), 0);
}

// Runs body in a child that is the user nobody when the tests run as root,
// and the same user otherwise: modes only stop a user who is not root.
template <class Body>
int AsAnUnprivilegedUser(Body body) {
  return InChild([&] {
    if (geteuid() == 0) {
      const passwd* nobody = Nobody();
      if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
          setuid(nobody->pw_uid) != 0) {
        return 77;
      }
    }
    return body();
  });
}

// The child's verdict on a refused command: 0 when the store's error came
// with the expected message and reason.
int RefusedWith(const StoreError& error, const StoreError& expected) {
  if (error == expected) return 0;
  ADD_FAILURE() << "got \"" << error.message.toStdString() << "\" / \""
                << error.reason.toStdString() << '"';
  return 1;
}

// nobody's save of an item into path, refused with reason: 0 as RefusedWith.
int SaveAsNobodyRefusedWith(const QString& path, const QString& reason) {
  return AsAnUnprivilegedUser([&] {
    return RefusedWith(
        ErrorFrom([&] { SaveItem(path, QStringLiteral("Calc"), QStringLiteral("c")); }),
        {WriteFailure(path), reason});
  });
}

using RefusalTest = TempIniTest;

class OwnerTest : public TempIniTest {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    if (!Nobody()) GTEST_SKIP() << "no user nobody here";
    // The test's folder is root's alone; nobody must reach a folder inside it.
    ASSERT_EQ(::chmod(Native(Folder()).constData(), 0755), 0);
  }
};

TEST_F(OwnerTest, RootSavingAUsersFileKeepsItsOwnerGroupAndMode) {
  WriteIni(kMenuFile);
  GiveTo(IniPath(), Nobody()->pw_uid, Nobody()->pw_gid, 0640);
  const ino_t before = StatOf(IniPath()).st_ino;

  SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("calc.exe"));

  const struct stat after = StatOf(IniPath());
  EXPECT_NE(after.st_ino, before);  // replaced, not written in place
  EXPECT_EQ(after.st_uid, Nobody()->pw_uid);
  EXPECT_EQ(after.st_gid, Nobody()->pw_gid);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(IniBytes(), kMenuFile + "[Calc]\ncomand=calc.exe\nicon=40\nitem=0\n");
}

// nobody may replace the file (the folder takes new files from anyone, and
// the file is writable by all) but could not give the new one the old owner
// or group: the write is refused rather than taking the file over.
TEST_F(OwnerTest, AFileTheWriterCannotGiveBackIsRefused) {
  const QString folder = PathIn(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_EQ(::chmod(Native(folder).constData(), 0777), 0);
  const QString path = folder + QStringLiteral("/lunki.ini");
  const struct {
    const char* name;
    uid_t owner;
    gid_t group;
  } cases[] = {
      {"another user's", 0, 0},
      {"the writer's own, in a group it is not in", Nobody()->pw_uid, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, kMenuFile);
    GiveTo(path, c.owner, c.group, 0666);
    const int result = SaveAsNobodyRefusedWith(
        path, QStringLiteral(
                  "Файл принадлежит другому пользователю или группе, и замена отдала бы его вам"));
    EXPECT_EQ(result, 0);
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, c.group);
    EXPECT_EQ(ReadBytes(path), kMenuFile);
    EXPECT_EQ(OtherEntries(folder, {QStringLiteral("lunki.ini")}), QStringList());
  }
}

// A replacement would give the new text to this name only; the other name
// would go on holding the old one.
TEST_F(RefusalTest, AFileWithAnotherHardLinkIsRefusedAndBothNamesStayOneFile) {
  WriteIni(kMenuFile);
  const QString other = PathIn(QStringLiteral("backup.ini"));
  ASSERT_EQ(::link(Native(IniPath()).constData(), Native(other).constData()), 0);

  EXPECT_EQ(
      ErrorFrom([&] { SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("c")); }),
      (StoreError{WriteFailure(IniPath()),
                  QStringLiteral("У файла есть другие имена (жёсткие ссылки), под которыми после "
                                 "замены остался бы старый текст")}));
  EXPECT_EQ(StatOf(IniPath()).st_ino, StatOf(other).st_ino);
  EXPECT_EQ(IniBytes(), kMenuFile);

  // With the other name gone the file is written again.
  ASSERT_TRUE(QFile::remove(other));
  SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("c"));
  EXPECT_EQ(IniBytes(), kMenuFile + "[Calc]\ncomand=c\nicon=40\nitem=0\n");
}

TEST_F(RefusalTest, WriteProtectionSaysThereIsNoRightToWrite) {
  if (geteuid() == 0 && !Nobody()) GTEST_SKIP() << "no user nobody to drop to";
  ASSERT_EQ(::chmod(Native(Folder()).constData(), 0755), 0);
  const struct {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;
  } cases[] = {
      {"a write-protected file", 0777, 0444},
      {"a write-protected file in a folder that takes no new files", 0555, 0444},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = PathIn(QString::fromUtf8(c.name));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/lunki.ini");
    WriteBytes(path, kMenuFile);
    const uid_t owner = geteuid() == 0 ? Nobody()->pw_uid : geteuid();
    const gid_t group = geteuid() == 0 ? Nobody()->pw_gid : getegid();
    GiveTo(path, owner, group, c.fileMode);
    GiveTo(folder, owner, group, c.folderMode);
    const int result = SaveAsNobodyRefusedWith(path, QStringLiteral("Нет прав на запись"));
    ASSERT_NE(result, 77) << "could not become nobody";
    EXPECT_EQ(result, 0);
    GiveTo(folder, owner, group, 0777);
    EXPECT_EQ(ReadBytes(path), kMenuFile);
  }
}

// A shared install: the user may write lunki.ini but add nothing beside it.
// The file is written in place, keeping its owner, mode and inode, under the
// same check that it did not change since the read; a write that fails
// leaves the old bytes.
TEST_F(OwnerTest, AFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  const QString folder = PathIn(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/lunki.ini");
  const QByteArray saved = kMenuFile + "[Calc]\ncomand=galculator\nicon=40\nitem=0\n";
  const QByteArray outside = kMenuFile + "; edited by hand\n";
  struct Case {
    const char* name;
    uid_t owner;  // 0: root's, the user's by its group; else nobody's own
    mode_t mode;
    std::function<int()> command;  // run as nobody; 0 when it did what was expected
    QByteArray after;
  };
  const auto save = [&] {
    return RefusedWith(
        ErrorFrom([&] { SaveItem(path, QStringLiteral("Calc"), QStringLiteral("galculator")); }),
        StoreError());
  };
  const Case cases[] = {
      {"root's, writable by the user's group", 0, 0664, save, saved},
      {"the user's own", Nobody()->pw_uid, 0600, save, saved},
      {"made shorter", 0, 0666,
       [&] {
         return RefusedWith(ErrorFrom([&] {
                              TIniFile ini(path);
                              ini.EraseSection(QStringLiteral("Notepad"));
                              ini.UpdateFile();
                            }),
                            StoreError());
       },
       QByteArray(kMenuFile).left(kMenuFile.indexOf("[Notepad]"))},
      {"changed since the read", 0, 0666,
       [&] {
         TIniFile ini(path);
         ini.WriteString(QStringLiteral("Calc"), QStringLiteral("comand"), QStringLiteral("c"));
         WriteBytes(path, outside);
         try {
           ini.UpdateFile();
         } catch (const EFileChangedSinceRead&) {
           return 0;
         } catch (const Exception& error) {
           ADD_FAILURE() << error.what();
         }
         return 1;
       },
       outside},
      {"past the file size limit", 0, 0666,
       [&] {
         const rlimit limit{rlim_t(kMenuFile.size() + 8), rlim_t(kMenuFile.size() + 8)};
         if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 77;
         signal(SIGXFSZ, SIG_IGN);  // a write past the limit must fail, not kill
         return RefusedWith(
             ErrorFrom([&] { SaveItem(path, QStringLiteral("Calc"), QStringLiteral("c")); }),
             {WriteFailure(path), QStringLiteral("Превышен предельный размер файла")});
       },
       kMenuFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(::chmod(Native(folder).constData(), 0755), 0);
    WriteBytes(path, kMenuFile);
    GiveTo(path, c.owner, Nobody()->pw_gid, c.mode);
    GiveTo(folder, 0, 0, 0555);
    const ino_t inode = StatOf(path).st_ino;
    EXPECT_EQ(AsAnUnprivilegedUser(c.command), 0);
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_ino, inode);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, Nobody()->pw_gid);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(ReadBytes(path), c.after);
    EXPECT_EQ(OtherEntries(folder, {QStringLiteral("lunki.ini")}), QStringList());
  }
  GiveTo(folder, 0, 0, 0755);
}

// A file read in pieces, written in place: the same bytes as the whole
// path's, its inode kept; changed past its beginning since the read, it
// stays as changed.
TEST_F(OwnerTest, AFileReadInPiecesIsWrittenInPlaceToo) {
  const QString folder = PathIn(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/lunki.ini");
  const QByteArray original = IniPastItsMenu();
  const auto write = [](TIniFile& ini) {
    ini.WriteString(QStringLiteral("mainlist"), QStringLiteral("p0"), QStringLiteral("Work"));
    ini.WriteString(QStringLiteral("Calc"), QStringLiteral("comand"), QStringLiteral("galculator"));
  };
  WriteBytes(PathIn(QStringLiteral("whole.ini")), original);
  {
    TIniFile whole(PathIn(QStringLiteral("whole.ini")));
    write(whole);
    whole.UpdateFile();
  }
  QByteArray changed = original;
  changed.replace(changed.indexOf("[Far]") + 1, 1, "G");
  const struct {
    const char* name;
    bool changeFirst;
    QByteArray after;
  } cases[] = {
      {"as read", false, ReadBytes(PathIn(QStringLiteral("whole.ini")))},
      {"changed since the read", true, changed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(::chmod(Native(folder).constData(), 0755), 0);
    WriteBytes(path, original);
    GiveTo(path, 0, Nobody()->pw_gid, 0666);
    GiveTo(folder, 0, 0, 0555);
    const ino_t inode = StatOf(path).st_ino;
    EXPECT_EQ(AsAnUnprivilegedUser([&] {
                const ScopedReadInPiecesFrom pieces(4096);
                TIniFile ini(path, TIniFile::Reads::InPieces);
                write(ini);
                if (c.changeFirst) WriteBytes(path, changed);
                try {
                  ini.UpdateFile();
                  return c.changeFirst ? 1 : 0;
                } catch (const EFileChangedSinceRead&) {
                  return c.changeFirst ? 0 : 1;
                }
              }),
              0);
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_TRUE(ReadBytes(path) == c.after);
    EXPECT_EQ(OtherEntries(folder, {QStringLiteral("lunki.ini")}), QStringList());
  }
  GiveTo(folder, 0, 0, 0755);
}

// The lock every copy takes on a save is taken on the file's folder, which
// takes the right to read it: the refusal says so, and writes nothing.
TEST_F(OwnerTest, AFolderThatCannotBeReadIsNamedAsTheCause) {
  const QString folder = PathIn(QStringLiteral("hidden"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/lunki.ini");
  WriteBytes(path, kMenuFile);
  GiveTo(path, Nobody()->pw_uid, Nobody()->pw_gid, 0644);
  GiveTo(folder, Nobody()->pw_uid, Nobody()->pw_gid, 0311);
  const int result = SaveAsNobodyRefusedWith(
      path, QStringLiteral("Нет прав на чтение папки файла, а без них сохранение нельзя "
                           "согласовать с другими копиями программы"));
  EXPECT_EQ(result, 0);
  GiveTo(folder, 0, 0, 0755);
  EXPECT_EQ(ReadBytes(path), kMenuFile);
}

TEST_F(RefusalTest, ReadOnlyFileSystemSaysSo) {
  if (geteuid() != 0) GTEST_SKIP() << "a read-only bind mount needs root";
  WriteIni(kMenuFile);
  // The mount lives in a mount namespace of its own, so nothing outside sees it.
  const int result = InChild([&] {
    const QByteArray folder = Native(Folder());
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
        mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) !=
            0) {
      return 77;
    }
    return RefusedWith(
        ErrorFrom([&] { SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("c")); }),
        {WriteFailure(IniPath()), QStringLiteral("Файловая система только для чтения")});
  });
  if (result == 77) GTEST_SKIP() << "no bind mount can be made here";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(IniBytes(), kMenuFile);
  EXPECT_EQ(OtherEntries(Folder(), {QStringLiteral("lunki.ini")}), QStringList());
}

// A POSIX access ACL as the kernel stores it: rw for the owner, read for the
// user 65534 and the group, nothing for others.
QByteArray AccessAcl() {
  QByteArray acl;
  const auto add32 = [&](quint32 value) {
    for (int i = 0; i < 4; ++i) acl += char((value >> (8 * i)) & 0xFF);
  };
  const auto entry = [&](quint16 tag, quint16 permissions, quint32 id) {
    acl += char(tag & 0xFF);
    acl += char(tag >> 8);
    acl += char(permissions & 0xFF);
    acl += char(permissions >> 8);
    add32(id);
  };
  add32(2);  // the format's version
  entry(0x01, 6, 0xFFFFFFFF);
  entry(0x02, 4, 65534);
  entry(0x04, 4, 0xFFFFFFFF);
  entry(0x10, 4, 0xFFFFFFFF);
  entry(0x20, 0, 0xFFFFFFFF);
  return acl;
}

struct AttributeCase {
  const char* name;
  const char* attribute;
  QByteArray value;
};

void PrintTo(const AttributeCase& c, std::ostream* out) { *out << c.name; }

class ExtendedAttributeTest : public TempIniTest,
                              public ::testing::WithParamInterface<AttributeCase> {
 protected:
  QByteArray Attribute(const QString& path) const {
    QByteArray value(4096, '\0');
    const ssize_t size = ::getxattr(Native(path).constData(), GetParam().attribute, value.data(),
                                    size_t(value.size()));
    return size < 0 ? QByteArray() : value.left(qsizetype(size));
  }
};

// The save replaces the file; what was set on the old one is on the new one.
TEST_P(ExtendedAttributeTest, ASaveKeepsTheFilesAttribute) {
  WriteIni(kMenuFile);
  const AttributeCase& c = GetParam();
  if (::setxattr(Native(IniPath()).constData(), c.attribute, c.value.constData(),
                 size_t(c.value.size()), 0) != 0) {
    GTEST_SKIP() << "the file system here refuses " << c.attribute << ": " << strerror(errno);
  }
  const QByteArray stored = Attribute(IniPath());
  ASSERT_FALSE(stored.isEmpty());
  const mode_t mode = StatOf(IniPath()).st_mode;
  const ino_t inode = StatOf(IniPath()).st_ino;

  SaveItem(IniPath(), QStringLiteral("Calc"), QStringLiteral("galculator"));

  EXPECT_NE(StatOf(IniPath()).st_ino, inode) << "the file was not replaced";
  EXPECT_EQ(Attribute(IniPath()).toHex().toStdString(), stored.toHex().toStdString());
  EXPECT_EQ(StatOf(IniPath()).st_mode, mode);
  EXPECT_EQ(IniBytes(), kMenuFile + "[Calc]\ncomand=galculator\nicon=40\nitem=0\n");
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, ExtendedAttributeTest,
    ::testing::Values(AttributeCase{"UserAttribute", "user.vikhrelist.note", "kept"},
                      AttributeCase{"AccessAcl", "system.posix_acl_access", AccessAcl()}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
