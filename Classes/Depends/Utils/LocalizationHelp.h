// Per-language string tables: property lists named after the device language (base name, "_",
// language code, ".", type) merged into one table that answers lookups, falling back to the key
// itself. A support file (without a code) says which languages the app has; when the device
// language changes, checkLanguage reloads every registered file in the new language, or in English
// when the new language is marked unsupported. Main thread only.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "SingleTon.h"
#include "engine/base/Value.h"

class LocalizationHelp : public SingleTon<LocalizationHelp> {
public:
    // The game uses getInstance(); tests build their own.
    LocalizationHelp() = default;

    // Reads name.type into the supported languages (codes to values read as booleans) and takes
    // the device language. Call it before anything else.
    void setup(const std::string& type, const std::string& name);

    // Loads name_<code>.type for each name in order and registers name.type for reloads. On a key
    // that two files share, the file loaded first wins.
    void loadFile(const std::string& type, std::initializer_list<std::string> names);
    template <class... Names>
    void loadFile(const std::string& type, const std::string& name, const Names&... more)
    {
        loadFile(type, {name, std::string(more)...});
    }

    // The key's string, or the key itself (with a log line) when no file has it. Writes the whole
    // table to the log first, so a lookup costs time in proportion to the table.
    std::string getString(const std::string& key) const;

    // Follows a change of the device language (see above); nothing when it has not changed since
    // setup or the last switch, or when the support file does not list it.
    void checkLanguage();

    const std::string& getLanguageCode() const { return languageCode; }
    int getLanguageType() const { return languageType; }
    const std::vector<std::string>& getRegisteredFiles() const { return registeredFiles; }

private:
    // Reads name.type into `table`. XML files are only walked and logged; property lists add their
    // entries as strings, keeping values already there unless `replace`.
    void _loadFile(const std::string& type, const std::string& name, engine::ValueMap& table, bool replace = false);
    void _setLanguageCode();

    std::vector<std::string> registeredFiles;
    engine::ValueMap stringTable;
    engine::ValueMap supportedLanguages;
    std::string languageCode = "en";
    int languageType = 0;
};
