/*
 * Parses a list of mesh files on a worker thread and later hands each reading to a model. The map
 * needs no lock because both methods join the thread before they touch it.
 */
#include "models/MeshReadAhead.h"

#include <utility>

void MeshReadAhead::Start(std::vector<std::string> aFiles)
{
    // The join must come before the clear: an earlier run may still be inserting readings.
    m_Thread.Join();
    m_Readings.clear();
    m_Thread.Start([this, aFiles = std::move(aFiles)](StopToken) {
        for (const std::string& sFile : aFiles) {
            m_Readings[sFile].ParseFile(sFile.c_str(), false);  // a failure is named when it is loaded
        }
    });
}

Status MeshReadAhead::Load(Model& model, Device* pDevice, const char* szFile)
{
    // Waits for the whole list to be read, not just for szFile.
    m_Thread.Join();
    const auto it = m_Readings.find(szFile);
    if (it == m_Readings.end()) {
        return model.LoadAse(pDevice, szFile, "");
    }
    const ParsedAse parsed = std::move(it->second);
    m_Readings.erase(it);
    return model.LoadAseFromParsed(pDevice, szFile, parsed, "");
}
