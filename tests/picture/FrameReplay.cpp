/*
 * Replays a recorded run of device calls in order: those before the frame change state only, those
 * of the frame are made in full. Recorded textures and buffers are never bound themselves; they
 * are keys to GL counterparts, made at first use and kept for later calls of Play on the same
 * object. The text font is made just as late, from the last description recorded. The first call
 * the GL device refuses ends the replay, leaving the device as far as it had got.
 */
#include "tests/picture/FrameReplay.h"

#include <algorithm>

#include "platform/null/RecordingDeviceObjects.h"

bool FrameReplay::Play(const std::vector<DeviceRecord>& aRecords, size_t nFrameStart, std::string* psWhy)
{
    // The file names go to the device before the loop, because the first SetTexture of the frame
    // already creates a texture from its file.
    PrefetchFrameTextures(aRecords, nFrameStart);
    for (size_t i = 0; i < aRecords.size(); ++i) {
        const DeviceRecord& record = aRecords[i];
        if (Failed(record.result)) {
            continue;  // the game saw it fail; the GL device must not do it either
        }
        // With nFrameStart 3, records 0 to 2 set state and record 3 is the first played in full;
        // with 0 the whole log is the frame.
        const bool bOk = i < nFrameStart ? PlayState(record) : PlayFrameCall(record);
        if (!bOk) {
            *psWhy = "call " + std::to_string(i) + " (kind " + std::to_string(static_cast<int>(record.call)) +
                     ") failed on the GL device";
            return false;
        }
    }
    return true;
}

bool FrameReplay::PlayState(const DeviceRecord& record)
{
    switch (record.call) {
        case DeviceCall::SetTransform:
            return Succeeded(m_pDevice->SetTransform(record.transform, record.matrix));
        case DeviceCall::SetMaterial:
            return Succeeded(m_pDevice->SetMaterial(record.material));
        case DeviceCall::SetRenderState:
            return Succeeded(m_pDevice->SetRenderState(record.renderState, record.nValue));
        case DeviceCall::SetTextureStageState:
            return Succeeded(
                m_pDevice->SetTextureStageState(record.nStage, record.stageState, record.nValue));
        case DeviceCall::SetVertexFormat:
            return Succeeded(m_pDevice->SetVertexFormat(record.nFormat));
        case DeviceCall::CreateTextFont:
            // Only the description is kept. Dropping the old font makes the next FontBegin create
            // one from the new description.
            m_Font = record.font;
            m_pFont.reset();
            return true;
        default:
            return true;  // objects of earlier frames may be gone; the frame names what it uses
    }
}

bool FrameReplay::PlayFrameCall(const DeviceRecord& record)
{
    switch (record.call) {
        case DeviceCall::Clear:
            return Succeeded(m_pDevice->Clear(record.nFlags, record.nColour, record.fDepth, record.nStencil));
        case DeviceCall::BeginScene:
            return Succeeded(m_pDevice->BeginScene());
        case DeviceCall::EndScene:
            return Succeeded(m_pDevice->EndScene());
        case DeviceCall::SetTexture: {
            Texture* pTexture = TextureFor(record.pTexture);
            // A recorded null is a real call that unbinds the stage and must go through. A null
            // counterpart for a recorded texture means it could not be made, which fails the
            // replay.
            return (pTexture != nullptr || record.pTexture == nullptr) &&
                   Succeeded(m_pDevice->SetTexture(record.nStage, pTexture));
        }
        case DeviceCall::SetStreamSource: {
            VertexBuffer* pBuffer = BufferFor(record.pBuffer);
            return (pBuffer != nullptr || record.pBuffer == nullptr) &&
                   Succeeded(m_pDevice->SetStreamSource(record.nStage, pBuffer, record.nStride));
        }
        case DeviceCall::DrawTriangleList:
            return Succeeded(m_pDevice->DrawTriangleList(record.nStartVertex, record.nTriangles));
        case DeviceCall::FontBegin:
            if (!m_pFont && Failed(m_pDevice->CreateTextFont(m_Font, &m_pFont))) {
                return false;
            }
            return Succeeded(m_pFont->Begin());
        case DeviceCall::FontDrawText:
            // The comma operator discards what DrawText returns, so only a missing font, from a
            // FontDrawText with no FontBegin before it, counts as failure here.
            return m_pFont && (m_pFont->DrawText(record.text.c_str(), record.rect, record.nColour), true);
        case DeviceCall::FontEnd:
            return m_pFont && Succeeded(m_pFont->End());
        default:
            return PlayState(record);
    }
}

// Textures named in the frame are alive: the game's models hold them while it draws.
void FrameReplay::PrefetchFrameTextures(const std::vector<DeviceRecord>& aRecords, size_t nFrameStart)
{
    std::vector<std::string> aFiles;
    for (size_t i = nFrameStart; i < aRecords.size(); ++i) {
        if (aRecords[i].call != DeviceCall::SetTexture) {
            continue;
        }
        // The cast gives null for a recorded null, so calls that unbind a stage add no name. A
        // texture set twice is listed twice.
        if (const auto* pOurs = dynamic_cast<const RecordingTexture*>(aRecords[i].pTexture)) {
            aFiles.push_back(pOurs->GetFileName());
        }
    }
    m_pDevice->PrefetchTextureFiles(aFiles);
}

Texture* FrameReplay::TextureFor(const Texture* pRecorded)
{
    // The cast reads the recorded object, so that object must still be alive. This is why
    // PlayState never looks at the objects of earlier calls.
    const auto* pOurs = dynamic_cast<const RecordingTexture*>(pRecorded);
    if (pOurs == nullptr) {
        return nullptr;
    }
    // The reference points into the map, so creating the texture through it also stores it for the
    // next call that names it.
    TextureRef& pTexture = m_Textures[pRecorded];
    if (!pTexture) {
        m_pDevice->CreateTextureFromFile(pOurs->GetFileName().c_str(), &pTexture);
    }
    return pTexture.get();
}

VertexBuffer* FrameReplay::BufferFor(const VertexBuffer* pRecorded)
{
    const auto* pOurs = dynamic_cast<const RecordingVertexBuffer*>(pRecorded);
    if (pOurs == nullptr) {
        return nullptr;
    }
    VertexBufferRef& pBuffer = m_Buffers[pRecorded];
    if (!pBuffer) {
        uint8_t* pData = nullptr;
        if (Failed(m_pDevice->CreateVertexBuffer(pOurs->GetSize(), pOurs->GetFormat(), &pBuffer)) ||
            Failed(pBuffer->Lock(0, 0, &pData, 0))) {
            // The map entry is emptied again, or the next lookup would find a buffer whose bytes
            // were never filled in and bind it.
            pBuffer.reset();
            return nullptr;
        }
        std::copy(pOurs->Bytes().begin(), pOurs->Bytes().end(), pData);
        pBuffer->Unlock();
    }
    return pBuffer.get();
}
