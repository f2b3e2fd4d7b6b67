#pragma once
// One stored value, read and written with the rules the game keeps, on top of the raw contract
// of platform/Settings.h. Every reader of a setting goes through these, so a store of a port
// implements only QueryValue and SetValue.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Status.h"
#include "platform/Settings.h"

// What a read found. A value that is Missing or Bad leaves the caller's value as it was.
enum class StoredRead {
    Ok,
    Missing,  // no value of that name
    Bad,      // there, but of another size or type, or the store failed to read it
};

// Any 4-byte value, whatever type it is stored with: the rule of the window size, which the game
// has always read that way.
StoredRead ReadFourBytes(SettingsKey& key, const char* szName, uint32_t* pnValue);
// A 4-byte REG_DWORD.
StoredRead ReadDword(SettingsKey& key, const char* szName, uint32_t* pnValue);
// The same bits as a signed number, for the values the game keeps as int32_t.
StoredRead ReadFourBytes(SettingsKey& key, const char* szName, int32_t* pnValue);
StoredRead ReadDword(SettingsKey& key, const char* szName, int32_t* pnValue);
// A REG_SZ: its characters up to the terminating zero. One with a zero inside is Bad.
StoredRead ReadString(SettingsKey& key, const char* szName, std::string* psValue);

Status WriteDword(SettingsKey& key, const char* szName, uint32_t nValue);
Status WriteDword(SettingsKey& key, const char* szName, int32_t nValue);
// Written as the registry keeps a REG_SZ: the characters and a terminating zero.
Status WriteString(SettingsKey& key, const char* szName, const std::string& sValue);

// For a store that keeps each value as bytes: answers QueryValue for a value of type nType and
// bytes aData exactly as the contract says.
Status AnswerQuery(const std::vector<uint8_t>& aData, uint32_t nType, void* pData, uint32_t* pnSize,
                   uint32_t* pnType);
