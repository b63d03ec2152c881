#pragma once
// A typed object store: a whole object written as one XML record file (the form of
// record::save) in the data folder, "<name>.txt", read back from there or, failing that, from
// the read-only resources under "_Data/". How a type is written is its StoredObject trait.
// Nothing here throws; every operation answers false (logged) on failure.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "data/storage/StoredObject.h"
#include "engine/net/HttpClient.h"

class CXmlDataAccesor {
public:
    static constexpr std::string_view SUB_XML_STORAGE_PATH = "_Data";

    // The resources' "_Data/" folder with the flag, else the data folder (both with a trailing
    // "/"); "./" when that folder cannot be read.
    static bool GetDefaultLoadingXmlPath(std::string& strDefaultLoadPath, bool bVelkinResourcePath);
    static std::string UTF8ByteArrayToString(const std::vector<std::uint8_t>& characters);
    static std::vector<std::uint8_t> StringToUTF8ByteArray(std::string_view pXmlString);

    // Without a path the data folder's "<name>.txt" comes first. Then, with the flag, the
    // resource "_Data/<name>"; without it "<path><name>.txt" in the data folder (the path a
    // folder there, "" for its top), or with no path either the shipped "_Data/<name>.txt",
    // whose absence is not logged. `bEncryt` is not read.
    template <StoredXml T>
    static bool LoadData(T& tAllocData, std::optional<std::string> loadfileName = std::nullopt,
                         std::optional<std::string> loadfilePath = std::nullopt, bool bVelkinResourcePath = true,
                         bool bEncryt = false) {
        (void)bEncryt;
        if (!loadfilePath && LoadData(tAllocData, loadfileName, std::string(), false)) return true;
        const std::string name = loadfileName.value_or(std::string(StoredObject<T>::name));
        pugi::xml_document doc;
        std::string source;
        const bool persistent = !bVelkinResourcePath && loadfilePath;
        if (bVelkinResourcePath) {
            if (!readResource(name, doc, source, true)) return false;
        } else if (!persistent) {
            if (!readResource(fileName("", name), doc, source, false)) return false;
        } else {
            source = fileName(*loadfilePath, name);
            if (!readPersistent(source, doc)) return false;
        }
        return fill(tAllocData, doc, source, persistent);
    }
    template <StoredXml T>
    static bool LoadPersistanceData(T& tAllocData, std::string_view szFileName) {
        return LoadData(tAllocData, std::string(szFileName), std::string(), false);
    }
    template <StoredXml T>
    static bool IsPersistanceDataExist(T& tAllocData, std::string_view szFileName) {
        if (LoadPersistanceData(tAllocData, szFileName)) return true;
        const std::string name = szFileName.empty() ? std::string(StoredObject<T>::name) : std::string(szFileName);
        return resourceExists(name);
    }
    // The text of a finished download.
    template <StoredXml T>
    static bool LoadData(T& tAllocData, const engine::HttpResponse& download) {
        pugi::xml_document doc;
        std::string failure;
        T read{};
        if (!download.ok()) {
            failure = download.error.empty() ? fmt::format("status {}", download.status) : download.error;
        } else if (parseText(download.body, doc, failure) && checkRoot(doc, StoredObject<T>::name, failure) &&
                   StoredObject<T>::load(doc.document_element(), read, failure)) {
            tAllocData = std::move(read);
            return true;
        }
        logDownloadFailure(failure);
        return false;
    }

    // Into the data folder: "<path><name>", ".txt" added when the name lacks it.
    template <StoredXml T>
    static bool SaveData(const T& tAllocData, std::optional<std::string> loadfileName = std::nullopt,
                         std::optional<std::string> loadfilePath = std::nullopt) {
        pugi::xml_document doc;
        StoredObject<T>::save(tAllocData, doc.append_child(std::string(StoredObject<T>::name).c_str()));
        return write(doc, fileName(loadfilePath.value_or(""), loadfileName.value_or(std::string(StoredObject<T>::name))));
    }
    template <StoredXml T>
    static bool SavePersistanceData(const T& tAllocData, std::string_view szFileName) {
        return SaveData(tAllocData, std::string(szFileName), std::string());
    }

    // "<path><name>.txt", the ".txt" not doubled.
    static std::string fileName(std::string_view path, std::string_view name);

private:
    static bool readResource(const std::string& name, pugi::xml_document& doc, std::string& source, bool logMissing);
    // False quietly for a missing file; an unreadable one is set aside (logged).
    static bool readPersistent(const std::string& file, pugi::xml_document& doc);
    static bool parseText(std::string_view text, pugi::xml_document& doc, std::string& failure);
    static bool checkRoot(const pugi::xml_document& doc, std::string_view typeName, std::string& failure);
    static bool resourceExists(const std::string& name);
    static bool write(const pugi::xml_document& doc, const std::string& file);
    static void logLoadFailure(const std::string& failure);
    static void logDownloadFailure(const std::string& failure);
    // A stored file that parses but does not fit the type is set aside like an unreadable one.
    static void setAsideUnfit(const std::string& file, const std::string& failure);

    template <StoredXml T>
    static bool fill(T& out, const pugi::xml_document& doc, const std::string& source, bool persistent) {
        std::string failure;
        T read{};
        if (checkRoot(doc, StoredObject<T>::name, failure) && StoredObject<T>::load(doc.document_element(), read, failure)) {
            out = std::move(read);
            return true;
        }
        if (persistent)
            setAsideUnfit(source, failure);
        else
            logLoadFailure(source + " : " + failure);
        return false;
    }
};

// The typed front for one type.
template <StoredXml T>
class CXmlData {
public:
    bool LoadData(T& tAllocData) { return CXmlDataAccesor::LoadData(tAllocData); }
    bool LoadData(T& tAllocData, std::string loadfileName) {
        return CXmlDataAccesor::LoadData(tAllocData, std::move(loadfileName));
    }
    bool LoadData(T& tAllocData, std::string loadfileName, std::string loadfilePath) {
        return CXmlDataAccesor::LoadData(tAllocData, std::move(loadfileName), std::move(loadfilePath));
    }
    bool SaveData(const T& tAllocData) { return CXmlDataAccesor::SaveData(tAllocData); }
    bool SaveData(const T& tAllocData, std::string loadfileName) {
        return CXmlDataAccesor::SaveData(tAllocData, std::move(loadfileName));
    }
    bool SaveData(const T& tAllocData, std::string loadfileName, std::string loadfilePath) {
        return CXmlDataAccesor::SaveData(tAllocData, std::move(loadfileName), std::move(loadfilePath));
    }
};
