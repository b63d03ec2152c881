/*
 * Carries out file and folder operations on names relative to the data folder. A caller's name
 * first goes through inside, which gives a full path or logs a refusal; relativeName turns such a
 * path back into the form passed to DataFolder's read, write and remove calls. Larger operations
 * are built from smaller ones: PreapareMakeFile copies and then deletes, copyTree calls CopyFile
 * for each file, and the hash and byte comparisons share compareReported. Filesystem calls take
 * error codes, and failures come back as false, an empty optional or an empty vector.
 */
#include "data/files/kxFileIO.h"

#include <sys/stat.h>

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <system_error>

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/ResourceStore.h"
#include "engine/storage/StorageFiles.h"
#include "framework/logging/Debug.h"

namespace fs = std::filesystem;

namespace {

// Bounds the recursion of findIn and copyTree. The starting folder has depth 0, and both still
// handle the files of a folder at depth 32 but nothing below it.
constexpr int kMaxFolderDepth = 32;

engine::DataFolder& folder() { return engine::Runtime::current().dataFolder(); }

// "a/b/" and "a/b/." name the entry "a/b": a trailing slash would look through a link there.
fs::path entryPath(const fs::path& p) {
    // For example "a/x/../b/" becomes "a/b/" and then, as its file name is empty, "a/b".
    fs::path out = p.lexically_normal();
    if (!out.has_filename() && out.has_parent_path()) out = out.parent_path();
    return out;
}

// Brought to the same form as the paths from inside, since the comparison with the root and
// relativeName work on the text of the paths alone.
fs::path rootPath() { return entryPath(folder().root()); }

// Does not touch the disk, so the path must already be normalised and lie under the root. The root
// itself gives ".".
std::string relativeName(const fs::path& full) { return full.lexically_relative(rootPath()).generic_string(); }

// Looks at the entry itself and not at its target, so a dangling link is still a link. A missing
// entry is none.
bool isLink(const fs::path& p) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}

// The place a path really names (links followed), for comparing two operands.
fs::path realPath(const fs::path& p) {
    // Resolves the part of the path that exists and appends the rest, so a destination that has
    // yet to be made can be compared as well.
    std::error_code ec;
    fs::path real = fs::weakly_canonical(p, ec);
    return ec ? p : real;
}

// The folder part and the file part of a data-folder name ("a/b.txt" -> "a", "b.txt").
std::pair<std::string, std::string> splitName(std::string_view name) {
    const auto slash = name.rfind('/');
    if (slash == std::string_view::npos) return {"", std::string(name)};
    return {std::string(name.substr(0, slash)), std::string(name.substr(slash + 1))};
}

// An empty folder part must not add a slash: "" and "BackUp" give "BackUp", where "/BackUp" would
// be an absolute path.
std::string joinName(std::string_view folderName, std::string_view fileName) {
    if (folderName.empty()) return std::string(fileName);
    return std::string(folderName) + "/" + std::string(fileName);
}

// Follows links, so a link to a file counts as a file here. The directory walks test
// symlink_status first for that reason.
bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Returns the extension with its dot, ".txt" for "a.txt", or empty text when there is none.
std::string hasExtensionOf(std::string_view name) {
    return fs::path(std::string(name)).extension().string();
}

// "{0,5}" of every byte, as the difference report shows them.
std::string byteColumns(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    for (std::uint8_t b : bytes) out += fmt::format("{:>5}", static_cast<unsigned>(b));
    return out;
}

// Glob with '*' and '?'; "*.*" matches every name.
bool matches(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*" || pattern == "*") return true;
    // star remembers the last '*' and mark the place in the name up to which it has swallowed
    // characters. On a mismatch the star takes one more and matching resumes behind it. With "a*c"
    // and "abcc" the star first takes "b", the first "c" matches, a character is left over, so the
    // star takes "bc" and the last "c" ends the match. Going back to the last star is enough, so
    // no recursion is needed.
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so whatever remains of the pattern is unmatched: "ab?" does not
    // match "ab".
    return p == pattern.size();
}

void findIn(const fs::path& dir, std::string_view pattern, bool recurse, int depth, std::vector<std::string>& out) {
    std::error_code ec;
    std::vector<fs::path> subfolders;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        const auto status = it->symlink_status(typeEc);
        if (fs::is_symlink(status)) continue;  // never followed out of the folder
        if (fs::is_directory(status)) {
            // Gathered now and visited after the loop, so this folder's iterator is closed before
            // the next one opens and a deep tree does not hold a handle per level.
            subfolders.push_back(it->path());
        } else if (fs::is_regular_file(status) && matches(pattern, it->path().filename().string())) {
            out.push_back(relativeName(it->path()));
        }
    }
    if (!recurse) return;
    if (depth >= kMaxFolderDepth) {
        Debug::LogWarning("getFindFiles : folders nest too deeply below " + relativeName(dir));
        return;
    }
    for (const auto& sub : subfolders) findIn(sub, pattern, recurse, depth + 1, out);
}

bool copyTree(const fs::path& from, const fs::path& to, int depth) {
    if (depth > kMaxFolderDepth) {
        Debug::LogError("CopyFolder : folders nest too deeply below " + relativeName(from));
        return false;
    }
    // Copying into a link would fill whatever folder it points to.
    if (isLink(to)) {
        Debug::LogError("CopyFolder : refused, the destination is a link : " + relativeName(to));
        return false;
    }
    std::error_code ec;
    // An existing folder is no error, so a copy merges into what is already there.
    fs::create_directories(to, ec);
    if (ec) {
        Debug::LogError(fmt::format("CopyFolder : {} : {}", relativeName(to), ec.message()));
        return false;
    }
    // A failed file does not stop the others; the result tells whether everything was copied. The
    // calls stand to the left of "&& ok" so that they still run once ok is false.
    bool ok = true;
    std::vector<fs::path> subfolders;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        const auto status = it->symlink_status(typeEc);
        // Links are left out of the copy without making it fail.
        if (fs::is_symlink(status)) continue;
        if (fs::is_directory(status))
            subfolders.push_back(it->path());
        else if (fs::is_regular_file(status))
            ok = kxFileIO::CopyFile(relativeName(it->path()), relativeName(to / it->path().filename())) && ok;
    }
    // The loop ends both at the last entry and on an error; ec tells the two apart.
    if (ec) {
        Debug::LogError(fmt::format("CopyFolder : {} : {}", relativeName(from), ec.message()));
        ok = false;
    }
    for (const auto& sub : subfolders) ok = copyTree(sub, to / sub.filename(), depth + 1) && ok;
    return ok;
}

// An equal length, then equal bytes.
bool sameBytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) { return a == b; }

bool compareReported(const std::vector<std::uint8_t>* given, std::string_view filepath, bool digest) {
    if (given == nullptr) {
        Debug::LogWarning(fmt::format("arHash의 값이 null이다. : {}", filepath));
        return false;
    }
    if (!kxFileIO::IsExistFile(filepath)) {
        Debug::LogWarning(fmt::format("해당 파일이 존재하지 않아서 비교할수 없다. : {}", filepath));
        return false;
    }
    // Brings two ways of failing to one: GetHashArray reports failure by an empty vector,
    // GetByteArray by an empty optional. An empty file therefore remains a valid operand when
    // bytes are compared.
    std::optional<std::vector<std::uint8_t>> own;
    if (digest) {
        auto hash = kxFileIO::GetHashArray(filepath);
        if (!hash.empty()) own = std::move(hash);
    } else {
        own = kxFileIO::GetByteArray(filepath);
    }
    if (!own) {
        Debug::LogError(fmt::format("GetHashArray로 얻어온 값이 null이다. : {}", filepath));
        return false;
    }
    if (sameBytes(*given, *own)) return true;
    Debug::Log(fmt::format("file not equal : {}\n\nhashByte1 : {}\nhashByte2 : {}", filepath, byteColumns(*given),
                           byteColumns(*own)));
    return false;
}

}  // namespace

// Gate for names from callers. The operation text serves the log alone; rootAllowed admits the
// data folder itself, which the existence tests, the search and the source of a folder copy
// accept, while deleting, renaming and writing do not.
std::optional<fs::path> kxFileIO::inside(std::string_view name, std::string_view operation, bool rootAllowed) {
    auto resolved = folder().resolve(name);
    if (!resolved) {
        Debug::LogError(fmt::format("{} : refused, not a name inside the data folder : {:?}", operation, name));
        return std::nullopt;
    }
    const fs::path path = entryPath(*resolved);
    const fs::path root = rootPath();
    if (path == root) {
        if (rootAllowed) return path;
        Debug::LogError(fmt::format("{} : refused, that is the data folder itself : {:?}", operation, name));
        return std::nullopt;
    }
    // The path itself is kept, never its target, so that a link is deleted or renamed as a link;
    // one that leads out is refused, since the reads would follow it.
    if (engine::storage_detail::linkExit(root, path.lexically_relative(root), true)) {
        Debug::LogError(fmt::format("{} : refused, it leads out of the data folder : {:?}", operation, name));
        return std::nullopt;
    }
    return path;
}

std::string kxFileIO::getWorkResourcePath() { return "Assets/WorkResources"; }

std::string kxFileIO::getWorkResourceFilePath() {
    // Built on the first call and reused while WORK_PATH is not empty.
    if (WORK_PATH.empty()) WORK_PATH = folder().root().string() + std::string(WORK_RESOURCE);
    return WORK_PATH;
}

// The numbers are not padded: 5 March 2024, 09:07:02, with "a.txt" gives "2024Y3M5D9H7M2S_a.txt",
// so sorting by name is not sorting by time.
std::string kxFileIO::backupName(const engine::LocalDateTime& at, std::string_view fileName) {
    return fmt::format("{}Y{}M{}D{}H{}M{}S_{}", at.year, at.month, at.day, at.hour, at.minute, at.second, fileName);
}

// Frees a name for a new file by moving the old content to a "BackUp" folder beside it:
// "save/a.txt" is copied to "save/BackUp/", with the time in front of its name, and then deleted.
bool kxFileIO::PreapareMakeFile(std::string_view szFilePath) {
    auto path = inside(szFilePath, "PreapareMakeFile");
    if (!path) return false;
    if (!isRegularFile(*path)) return true;
    const std::string name = relativeName(*path);
    auto [folderName, fileName] = splitName(name);
    const auto stamp = engine::Runtime::current().wallClock().localNow();
    const std::string backup = joinName(joinName(folderName, "BackUp"), backupName(stamp, fileName));
    // The copy has to succeed before the deletion, otherwise the only content would be lost.
    if (!CopyFile(name, backup)) {
        Debug::LogError("PreapareMakeFile : the backup failed, the file stays : " + name);
        return false;
    }
    return DeleteFileName(name);
}

// A refused name gives false just like a missing file; the log is what tells them apart.
bool kxFileIO::IsExistFile(std::string_view szFilePath) {
    auto path = inside(szFilePath, "IsExistFile", true);
    return path && isRegularFile(*path);
}

bool kxFileIO::IsExistPath(std::string_view szPath) {
    auto path = inside(szPath, "IsExistPath", true);
    return path && isFolder(*path);
}

// Makes the folder that would hold the named entry, with its parents, and not the entry itself:
// "a/b/c.txt" makes "a/b". True means that it was made now; an existing folder gives false.
bool kxFileIO::CreateFolder(std::string_view sourceFilename) {
    auto path = inside(sourceFilename, "CreateFolder");
    if (!path) return false;
    const fs::path dir = path->parent_path();
    if (isFolder(dir)) return false;
    Debug::Log(fmt::format("해당 폴더가 없어서 폴더를 만들었습니다 : {}\nsourceFilename : {}", relativeName(dir),
                           sourceFilename));
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Debug::LogError(fmt::format("CreateFolder : {} : {}", relativeName(dir), ec.message()));
        return false;
    }
    return true;
}

bool kxFileIO::CopyFile(std::string_view sourceFile, std::string_view destFile, bool) {
    auto source = inside(sourceFile, "CopyFile");
    if (!source) return false;
    if (!isRegularFile(*source)) {
        Debug::LogWarning(fmt::format("지정한 sourceFile 이 파일이 아니다 : {}", sourceFile));
        return false;
    }
    std::string destName(destFile);
    // Tested on the text as given, because inside drops a trailing slash and "dir/" would turn
    // into a file called "dir".
    if (destName.empty() || destName.ends_with('/')) {
        Debug::LogError(fmt::format("CopyFile : refused, no destination file named : {:?}", destFile));
        return false;
    }
    // A destination without an extension takes the source's: "a/b.txt" copied to "c/d" becomes
    // "c/d.txt". This comes before inside, so the name that is checked is the one written.
    if (hasExtensionOf(destName).empty()) destName += source->extension().string();
    auto dest = inside(destName, "CopyFile");
    if (!dest) return false;
    auto failed = [&](std::string_view why) {
        Debug::LogError(fmt::format("파일복사 도중 실패!\nsourceFile : {}\ndestFile{}\n{}", sourceFile, destName, why));
        return false;
    };
    if (isFolder(*dest)) return failed("the destination is a folder");
    if (!isFolder(dest->parent_path()))
        Debug::LogWarning(fmt::format("해당 폴더가 없어서 카피 도중 폴더를 만들었습니다 : {}", relativeName(dest->parent_path())));
    // The content passes through memory whole, and the destination is not touched until the source
    // has been read.
    auto bytes = folder().readFile(relativeName(*source));
    if (!bytes) return failed("the source could not be read");
    if (!folder().writeFileAtomic(relativeName(*dest), *bytes)) return failed("the destination could not be written");
    return true;
}

bool kxFileIO::CopyFolder(std::string_view sourceFolder, std::string_view destFolder) {
    // Both names are resolved before either result is tested, so two bad names are both logged.
    auto from = inside(sourceFolder, "CopyFolder", true);
    auto to = inside(destFolder, "CopyFolder");
    if (!from || !to) return false;
    if (!isFolder(*from)) {
        Debug::LogWarning(fmt::format("CopyFolder : not a folder : {}", sourceFolder));
        return false;
    }
    // Where they really are: a destination reached through a link into the source is inside it.
    const std::string rel = realPath(*to).lexically_relative(realPath(*from)).generic_string();
    // From "a", the destination "a/b" gives "b" and "a" gives ".", both refused; "c" gives "../c"
    // and goes on. A copy into its own source would meet its own output during the walk.
    if (rel == "." || (!rel.empty() && !rel.starts_with(".."))) {
        Debug::LogError(fmt::format("CopyFolder : refused, {} lies inside {}", destFolder, sourceFolder));
        return false;
    }
    return copyTree(*from, *to, 0);
}

// Nothing to delete counts as success. The link test is needed beside the file test because a
// dangling link is no regular file, yet its name is still taken.
bool kxFileIO::DeleteFileName(std::string_view szFileName) {
    auto path = inside(szFileName, "DeleteFileName");
    if (!path) return false;
    // A link goes as a link, whatever it points to.
    if (!isLink(*path) && !isRegularFile(*path)) return true;
    return folder().remove(relativeName(*path));
}

bool kxFileIO::DeleteFolder(std::string_view szPath) {
    auto path = inside(szPath, "DeleteFolder");
    if (!path) return false;
    // Through a link the unlocking and the deletion would reach the folder it points to.
    if (isLink(*path)) {
        Debug::LogError(fmt::format("DeleteFolder : refused, a link and not a folder : {}", szPath));
        return false;
    }
    if (!isFolder(*path)) {
        Debug::Log(fmt::format("폴더 삭제를 하려 했으니 해당 폴더가 존재하지 않습니다 : {}", szPath));
        return false;
    }
    std::error_code ec;
    // Read-only files and folders must go too; links are removed, never followed.
    const auto unlock = [](const fs::path& p, bool isDir) {
        std::error_code permEc;
        fs::permissions(p, isDir ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, permEc);
    };
    // The top folder comes first: without read and search permission the walk could not list it,
    // and without write permission its entries could not be removed.
    unlock(*path, true);
    // The iterator does not enter linked folders by default. It descends on increment, after the
    // body has run, so each folder is unlocked before it is opened.
    for (fs::recursive_directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        const auto status = it->symlink_status(typeEc);
        // Changing permissions follows a link, so links are skipped to leave their targets' modes
        // alone.
        if (!fs::is_symlink(status)) unlock(it->path(), fs::is_directory(status));
    }
    // Errors of the walk are dropped, since it only prepares the deletion; remove_all alone
    // decides the result.
    ec.clear();
    fs::remove_all(*path, ec);
    if (ec) {
        Debug::Log(fmt::format("{} : DeleteFolder 도중 예외 발생 : {}", szPath, ec.message()));
        return false;
    }
    return true;
}

// An empty optional means a refused name or no folder to search, an empty list that nothing
// matched.
std::optional<std::vector<std::string>> kxFileIO::getFindFiles(std::string_view szPath, std::string_view szFileName,
                                                               SearchOption pOption) {
    auto path = inside(szPath, "getFindFiles", true);
    if (!path) return std::nullopt;
    const bool pathIsFolder = isFolder(*path);
    // A path that is not a folder stands for its parent, so a file can be given to search the
    // folder around it.
    const fs::path dir = pathIsFolder ? *path : path->parent_path();
    if (!isFolder(dir)) return std::nullopt;
    std::string pattern(szFileName);
    // Without a pattern, a file searches for its own name, "b.txt" for "a/b.txt", and a folder for
    // everything.
    if (pattern.empty()) pattern = isRegularFile(*path) ? path->filename().string() : "*.*";
    // A pattern without an extension accepts any: "map" becomes "map.*" and finds "map.xml".
    if (fs::path(pattern).extension().empty()) pattern += ".*";
    std::vector<std::string> found;
    findIn(dir, pattern, pOption == SearchOption::AllDirectories, 0, found);
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// Changes the last part of the name and keeps the folder: "a/b.txt" with "c.txt" returns
// "a/c.txt", relative to the data folder.
std::optional<std::string> kxFileIO::RenameFileName(std::string_view szOriginalFileFullPath,
                                                    std::string_view szToChangeFileName) {
    auto path = inside(szOriginalFileFullPath, "RenameFileName");
    if (!path || !isRegularFile(*path)) return std::nullopt;
    auto failed = [&](std::string_view why) -> std::optional<std::string> {
        Debug::Log(fmt::format("파일 이름 변경 실패 : {} ---> {}\n{}", szOriginalFileFullPath, szToChangeFileName, why));
        return std::nullopt;
    };
    const std::string_view newName = szToChangeFileName;
    // inside has checked the old name alone, so a separator or ".." here could move the file to
    // another folder. A null character would cut the name short in the system call.
    if (newName.empty() || newName == "." || newName == ".." || newName.find('/') != std::string_view::npos ||
        newName.find('\\') != std::string_view::npos || newName.find('\0') != std::string_view::npos)
        return failed("the new name must be a plain file name");
    const fs::path target = path->parent_path() / std::string(newName);
    int err = 0;
    if (!engine::storage_detail::renameNoReplace(*path, target, err))
        return failed(engine::storage_detail::errorText(err));
    return relativeName(target);
}

// Asks for the headers alone and wants a stated length above 0, so an answer without a
// content-length counts as no file.
bool kxFileIO::IsWebFileExists(std::string_view uri, long timeoutMs) {
    if (!uri.starts_with("https://") && !uri.starts_with("http://")) return false;
    engine::HttpRequest request;
    request.url = std::string(uri);
    // Connecting may take at most five seconds of the total: 20000 gives 5000, while 2000 stays
    // 2000.
    request.connectTimeoutMs = std::min(timeoutMs, 5000L);
    request.totalTimeoutMs = timeoutMs;
    const engine::HttpResponse response = engine::HttpClient::head(request);
    if (!response.ok()) return false;
    auto it = response.headers.find("content-length");
    if (it == response.headers.end()) return false;
    std::int64_t length = 0;
    const std::string& text = it->second;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
    // The whole text must be a number: "12a" stops before the end and an overflowing value sets
    // ec, and both give false.
    return ec == std::errc{} && end == text.data() + text.size() && length > 0;
}

// An empty file gives an empty vector, not an empty optional, so callers can tell it from a failed
// read.
std::optional<std::vector<std::uint8_t>> kxFileIO::GetByteArray(std::string_view filepath) {
    auto path = inside(filepath, "GetByteArray");
    if (!path || !isRegularFile(*path)) {
        Debug::LogError(fmt::format("해당 파일이 존재하지 않아서 Hash값을 얻어 올수 없다. : {}", filepath));
        return std::nullopt;
    }
    auto bytes = folder().readFile(relativeName(*path));
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::vector<std::uint8_t> kxFileIO::GetHashArray(std::string_view filepath) {
    auto path = inside(filepath, "GetHashArray");
    if (!path) return {};
    auto bytes = folder().readFile(relativeName(*path));
    if (!bytes) {
        Debug::LogError(fmt::format("GetHashArray : the file could not be read : {}", filepath));
        return {};
    }
    // Sized for the longest digest OpenSSL makes, then cut to the length reported, 16 bytes for
    // MD5. An empty file also has a 16-byte digest, so an empty vector can only mean failure.
    std::vector<std::uint8_t> digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(bytes->data(), bytes->size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        Debug::LogError(fmt::format("GetHashArray : the digest could not be made : {}", filepath));
        return {};
    }
    digest.resize(length);
    return digest;
}

bool kxFileIO::FileCompare(std::string_view file1, std::string_view file2) {
    // Identical names are equal without a look at the disk.
    if (file1 == file2) return true;
    auto a = inside(file1, "FileCompare");
    auto b = inside(file2, "FileCompare");
    if (!a || !b) return false;
    auto bytesA = folder().readFile(relativeName(*a));
    auto bytesB = folder().readFile(relativeName(*b));
    if (!bytesA || !bytesB) {
        Debug::LogError(fmt::format("FileCompare : {} or {} could not be read", file1, file2));
        return false;
    }
    return *bytesA == *bytesB;
}

// Expects the raw digest bytes as GetHashArray returns them, not hexadecimal text.
bool kxFileIO::IsEqualFileHash(const std::vector<std::uint8_t>* arHash, std::string_view filepath) {
    return compareReported(arHash, filepath, true);
}

bool kxFileIO::IsEqualFileByte(const std::vector<std::uint8_t>* arByte, std::string_view filepath) {
    return compareReported(arByte, filepath, false);
}

bool kxFileIO::IsEqualFile(std::string_view filepath1, std::string_view filepath2) {
    // Collected over both names instead of returning at the first, so each missing file is logged.
    bool missing = false;
    for (std::string_view p : {filepath1, filepath2})
        if (!IsExistFile(p)) {
            Debug::LogError(fmt::format("해당 파일이 존재하지 않아서 비교할수 없다. : {}", p));
            missing = true;
        }
    if (missing) return false;
    auto a = GetHashArray(filepath1);
    auto b = GetHashArray(filepath2);
    // Two failed reads would give two empty vectors, which compare as equal, hence the test for
    // emptiness.
    return !a.empty() && a == b;
}

// path is an output: it is set before the read, so the caller has the resource's name even on
// failure.
std::optional<JsonValue> kxFileIO::readJsonResource(std::string_view typeName, std::string& path) {
    path = fmt::format("_Data/{}.json", typeName);
    // Resource paths use forward slashes, so a type name with backslashes turns into subfolders.
    std::replace(path.begin(), path.end(), '\\', '/');
    auto text = engine::Runtime::current().resources().readText(path);
    if (!text) {
        Debug::LogError("해당 리소스 파일을 읽을수가 없다 : " + path);
        return std::nullopt;
    }
    std::string error;
    auto json = JsonValue::parse(*text, &error);
    // Logs the parser's message; the empty result then goes back to the caller as it does for a
    // missing resource.
    if (!json) reportJsonMismatch(path, error);
    return json;
}

void kxFileIO::reportJsonMismatch(const std::string& path, const std::string& failure) {
    Debug::LogError(fmt::format("{} : JSON read error : {}", path, failure));
}
