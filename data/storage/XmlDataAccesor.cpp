/*
 * Supplies the untyped steps for loading and saving objects as XML text: building names, reading
 * from the resources or the data folder, checking the root and logging failures. Both read paths
 * parse with the same options, so a text reads alike from either source. Reads report failure by
 * returning false, which leaves the caller free to try another source. Paths into the data folder
 * are checked with kxFileIO::inside before a file is read or written.
 */
#include "data/storage/XmlDataAccesor.h"

#include <fmt/format.h>

#include <system_error>

#include "data/files/kxFileIO.h"
#include "data/storage/RecordFile.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/ResourceStore.h"
#include "framework/logging/Debug.h"

namespace {

constexpr std::string_view kTxt = ".txt";
// A text member of nothing but blanks is a value too; the indentation around elements is not.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

std::string resourceName(const std::string& name) {
    return fmt::format("{}/{}", CXmlDataAccesor::SUB_XML_STORAGE_PATH, name);
}

}  // namespace

bool CXmlDataAccesor::GetDefaultLoadingXmlPath(std::string& strDefaultLoadPath, bool bVelkinResourcePath) {
    auto& runtime = engine::Runtime::current();
    const std::filesystem::path folder = bVelkinResourcePath
                                             ? runtime.resources().root() / std::string(SUB_XML_STORAGE_PATH)
                                             : runtime.dataFolder().root();
    // The error_code overload reports a failing lookup as "not a directory" in place of throwing,
    // so such a folder ends in the "./" fallback with false.
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        strDefaultLoadPath = "./";
        return false;
    }
    strDefaultLoadPath = folder.generic_string() + "/";
    return true;
}

// Bytes are copied one for one in both directions, with no check that they form valid UTF-8; zero
// bytes are kept.
std::string CXmlDataAccesor::UTF8ByteArrayToString(const std::vector<std::uint8_t>& characters) {
    return std::string(characters.begin(), characters.end());
}

std::vector<std::uint8_t> CXmlDataAccesor::StringToUTF8ByteArray(std::string_view pXmlString) {
    return std::vector<std::uint8_t>(pXmlString.begin(), pXmlString.end());
}

// Adds the slash and the suffix only where they are missing: "save" with "Score" and "save/" with
// "Score.txt" both give "save/Score.txt". An empty path gives the bare file name, with no leading
// slash.
std::string CXmlDataAccesor::fileName(std::string_view path, std::string_view name) {
    std::string out(path);
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    if (!name.ends_with(kTxt)) out += kTxt;
    return out;
}

bool CXmlDataAccesor::readResource(const std::string& name, pugi::xml_document& doc, std::string& source,
                                   bool logMissing) {
    // Set before the read, so the caller has the full resource name even when false comes back.
    // `name` is used as given; no suffix is added here.
    source = resourceName(name);
    auto text = engine::Runtime::current().resources().readText(source);
    if (!text) {
        if (logMissing) Debug::LogError("해당 리소스 파일을 읽을수가 없다 : " + source);
        return false;
    }
    std::string failure;
    // `logMissing` silences only an absent resource. One that is there but does not parse is
    // logged either way.
    if (!parseText(*text, doc, failure)) {
        logLoadFailure(source + " : " + failure);
        return false;
    }
    return true;
}

bool CXmlDataAccesor::readPersistent(const std::string& file, pugi::xml_document& doc) {
    // The order counts: a path outside is refused before the disk is asked about it, and a missing
    // file returns before load is reached. False therefore covers outside, missing and unreadable
    // alike.
    if (!kxFileIO::inside(file, "CXmlDataAccesor::LoadData")) return false;
    if (!kxFileIO::IsExistFile(file)) return false;
    // An unreadable file is set aside and logged there; the caller goes on to the resource.
    return record::load(file, doc, kParseOptions) == record::LoadResult::Loaded;
}

bool CXmlDataAccesor::parseText(std::string_view text, pugi::xml_document& doc, std::string& failure) {
    return record::parse(text, doc, failure, kParseOptions);
}

// The comparison is exact, including letter case. A document without a root has an empty element
// name and fails with "<>" in the text.
bool CXmlDataAccesor::checkRoot(const pugi::xml_document& doc, std::string_view typeName, std::string& failure) {
    if (std::string_view(doc.document_element().name()) == typeName) return true;
    failure = fmt::format("the root element is <{}>, not <{}>", doc.document_element().name(), typeName);
    return false;
}

bool CXmlDataAccesor::resourceExists(const std::string& name) {
    std::string base = name;
    // Taking the suffix off before adding it again lets "Score" and "Score.txt" ask for the same
    // resource.
    if (base.ends_with(kTxt)) base.resize(base.size() - kTxt.size());
    return engine::Runtime::current().resources().exists(resourceName(base + std::string(kTxt)));
}

bool CXmlDataAccesor::write(const pugi::xml_document& doc, const std::string& file) {
    const std::string full = record::fullPath(file);
    // The path check stands first, so save is not called for a name outside. Both failures end in
    // the same message.
    if (!kxFileIO::inside(file, "CXmlDataAccesor::SaveData") || !record::save(file, doc)) {
        Debug::LogError(fmt::format("e SaveData : the file could not be written filename : {}", full));
        return false;
    }
    Debug::Log("SaveData : " + full);
    return true;
}

void CXmlDataAccesor::logLoadFailure(const std::string& failure) { Debug::LogError("파일 로드 예외 발생 : " + failure); }

// Goes out as a plain log line, unlike logLoadFailure, which logs an error.
void CXmlDataAccesor::logDownloadFailure(const std::string& failure) {
    Debug::Log("LoadData in www Exception : " + failure);
}

// For a file whose content does not suit the caller, as opposed to one that record::load could not
// parse and has moved already. Moving it frees the name, so a later save does not replace the old
// content; the log line tells where it went or that it could not be moved.
void CXmlDataAccesor::setAsideUnfit(const std::string& file, const std::string& failure) {
    auto aside = engine::Runtime::current().dataFolder().setAside(file);
    logLoadFailure(fmt::format("{} : {}; set aside as {}", record::fullPath(file), failure,
                               aside.value_or("(could not move it)")));
}
