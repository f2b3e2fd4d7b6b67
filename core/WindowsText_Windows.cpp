/*
 * Converts text by calling the Windows API twice, first for the length and then to fill a string
 * of that size. Error texts are fetched as UTF-16 and go through the same conversion.
 */
#include "core/WindowsText.h"

#include <windows.h>

std::wstring WideFromUtf8(const std::string& sText)
{
    // The API treats a length of 0 as an error, so empty text is answered here.
    if (sText.empty()) {
        return std::wstring();
    }
    // The explicit size means no terminator is needed or counted.
    const int nLength =
        ::MultiByteToWideChar(CP_UTF8, 0, sText.data(), static_cast<int>(sText.size()), nullptr, 0);
    // A failed measurement gives an empty string.
    std::wstring sWide(static_cast<size_t>(nLength > 0 ? nLength : 0), L'\0');
    if (nLength > 0) {
        ::MultiByteToWideChar(CP_UTF8, 0, sText.data(), static_cast<int>(sText.size()), sWide.data(),
                              nLength);
    }
    return sWide;
}

std::string Utf8FromWide(const std::wstring& sText)
{
    if (sText.empty()) {
        return std::string();
    }
    const int nLength = ::WideCharToMultiByte(CP_UTF8, 0, sText.data(), static_cast<int>(sText.size()),
                                              nullptr, 0, nullptr, nullptr);
    std::string sUtf8(static_cast<size_t>(nLength > 0 ? nLength : 0), '\0');
    if (nLength > 0) {
        ::WideCharToMultiByte(CP_UTF8, 0, sText.data(), static_cast<int>(sText.size()), sUtf8.data(), nLength,
                              nullptr, nullptr);
    }
    return sUtf8;
}

std::string WindowsErrorText(unsigned long nError)
{
    wchar_t* szMessage = nullptr;
    // With ALLOCATE_BUFFER the system stores its own buffer's address in szMessage, hence the cast
    // and the LocalFree; IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are
    // passed.
    const DWORD nLength = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        nError, 0, reinterpret_cast<wchar_t*>(&szMessage), 0, nullptr);
    std::wstring sMessage =
        nLength > 0 && szMessage != nullptr ? std::wstring(szMessage, nLength) : std::wstring();
    if (szMessage != nullptr) {
        ::LocalFree(szMessage);
    }
    while (!sMessage.empty() && (sMessage.back() == L'\n' || sMessage.back() == L'\r' ||
                                 sMessage.back() == L'.' || sMessage.back() == L' ')) {
        sMessage.pop_back();
    }
    // A code without a system message still gives a text, such as "error 12345".
    if (sMessage.empty()) {
        return "error " + std::to_string(nError);
    }
    return Utf8FromWide(sMessage);
}

Status StatusFromWindowsError(long nError)
{
    // Keeps the low 16 bits: 5 becomes 0x80070005.
    return nError == ERROR_SUCCESS
               ? S_OK
               : static_cast<Status>(0x80070000u | (static_cast<uint32_t>(nError) & 0xFFFFu));
}
