/*
 * Draws nothing: each device call is written as a record to a log, and tests read the log through
 * Count, Find and DrawnTexts. The log is shared with the buffers, textures and fonts made here, so
 * they can add to the same sequence and keep it alive after the device is gone. Calls succeed
 * unless a failure switch is set or an image cannot be decoded. The work of a call is done whether
 * or not recording is on.
 */
#include "platform/null/RecordingDevice.h"

#include "core/ImageDecoder.h"
#include "platform/null/RecordingDeviceObjects.h"
#include "platform/null/RecordingTextFont.h"

// Returns null while recording is off, so callers fill in a record only after testing the pointer.
// They do so at once, before another record is added; fields a call does not set keep their
// initial values.
DeviceRecord* RecordingLog::Add(DeviceCall call)
{
    if (!bRecording) {
        return nullptr;
    }
    DeviceRecord& record = aRecords.emplace_back();
    record.call = call;
    return &record;
}

RecordingDevice::RecordingDevice() : m_pLog(std::make_shared<RecordingLog>()) {}

RecordingDevice::~RecordingDevice() = default;

Status RecordingDevice::Clear(uint32_t nFlags, uint32_t nColour, float fDepth, uint32_t nStencil)
{
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::Clear)) {
        p->nFlags = nFlags;
        p->nColour = nColour;
        p->fDepth = fDepth;
        p->nStencil = nStencil;
    }
    return S_OK;
}

Status RecordingDevice::BeginScene()
{
    // Decided outside the test for recording, so the caller sees the failure even when nothing is
    // logged.
    const Status hr = m_bBeginSceneFails ? E_FAIL : S_OK;
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::BeginScene)) {
        p->result = hr;
    }
    return hr;
}

Status RecordingDevice::EndScene()
{
    // There are no arguments to keep, so the returned record is not needed.
    m_pLog->Add(DeviceCall::EndScene);
    return S_OK;
}

Status RecordingDevice::SetTransform(TransformType type, const Matrix4& matrix)
{
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::SetTransform)) {
        p->transform = type;
        p->matrix = matrix;
    }
    return S_OK;
}

Status RecordingDevice::SetMaterial(const Material& material)
{
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::SetMaterial)) {
        p->material = material;
    }
    return S_OK;
}

Status RecordingDevice::SetRenderState(RenderState state, uint32_t nValue)
{
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::SetRenderState)) {
        p->renderState = state;
        p->nValue = nValue;
    }
    return S_OK;
}

Status RecordingDevice::SetTextureStageState(uint32_t nStage, TextureStageState state, uint32_t nValue)
{
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::SetTextureStageState)) {
        p->nStage = nStage;
        p->stageState = state;
        p->nValue = nValue;
    }
    return S_OK;
}

Status RecordingDevice::SetTexture(uint32_t nStage, Texture* pTexture)
{
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::SetTexture)) {
        p->nStage = nStage;
        // The bare pointer is kept, which does not hold the texture alive: compare it with a known
        // texture rather than follow it. Null is recorded like any other value.
        p->pTexture = pTexture;
    }
    return S_OK;
}

Status RecordingDevice::SetVertexFormat(uint32_t nFormat)
{
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::SetVertexFormat)) {
        p->nFormat = nFormat;
    }
    return S_OK;
}

Status RecordingDevice::SetStreamSource(uint32_t nStream, VertexBuffer* pBuffer, uint32_t nStride)
{
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::SetStreamSource)) {
        // The stream number shares the field that holds the stage in texture calls.
        p->nStage = nStream;
        p->pBuffer = pBuffer;
        p->nStride = nStride;
    }
    return S_OK;
}

// The range is recorded as given; it is not checked against the buffer's size.
Status RecordingDevice::DrawTriangleList(uint32_t nStartVertex, uint32_t nTriangles)
{
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::DrawTriangleList)) {
        p->nStartVertex = nStartVertex;
        p->nTriangles = nTriangles;
    }
    return S_OK;
}

Status RecordingDevice::CreateVertexBuffer(uint32_t nBytes, uint32_t nFormat, VertexBufferRef* ppBuffer)
{
    // Cleared first, so after a failure both the caller and the record hold null.
    ppBuffer->reset();
    const Status hr = m_bVertexBufferCreationFails ? E_FAIL : S_OK;
    if (Succeeded(hr)) {
        *ppBuffer = std::make_shared<RecordingVertexBuffer>(m_pLog, nBytes, nFormat);
    }
    // Logged after the buffer is made, so the record can name it along with the result.
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::CreateVertexBuffer)) {
        p->result = hr;
        p->nBytes = nBytes;
        p->nFormat = nFormat;
        p->pBuffer = ppBuffer->get();
    }
    return hr;
}

// With m_bAnyFileMakesTexture set, the file is never opened and any name gives a 1 x 1 texture.
// Otherwise the file must decode, and the decoder's status is returned when it does not.
Status RecordingDevice::CreateTextureFromFile(const char* szFile, TextureRef* ppTexture)
{
    ppTexture->reset();
    Status hr = S_OK;
    if (m_bAnyFileMakesTexture) {
        *ppTexture = std::make_shared<RecordingTexture>(m_pLog, szFile, 1, 1);
    } else {
        DecodedImage image;
        hr = DecodeImageFile(szFile, &image);
        // Only the size goes into the texture; the decoded pixels are dropped on return.
        if (Succeeded(hr)) {
            *ppTexture = std::make_shared<RecordingTexture>(m_pLog, szFile, image.nWidth, image.nHeight);
        }
    }
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::CreateTextureFromFile)) {
        p->result = hr;
        p->text = szFile;
        p->pTexture = ppTexture->get();
    }
    return hr;
}

Status RecordingDevice::CreateTextFont(const FontDescription& description, std::unique_ptr<TextFont>* ppFont)
{
    ppFont->reset();
    const Status hr = m_bFontCreationFails ? E_FAIL : S_OK;
    if (Succeeded(hr)) {
        *ppFont = std::make_unique<RecordingTextFont>(m_pLog, description);
    }
    if (DeviceRecord* p = m_pLog->Add(DeviceCall::CreateTextFont)) {
        p->result = hr;
        p->font = description;
        // The face name is kept as the record's text too, where the texture call keeps its file
        // name.
        p->text = description.szFaceName;
    }
    return hr;
}

// Walks the whole log, so records from the device's buffers, textures and fonts count too.
size_t RecordingDevice::Count(DeviceCall call) const
{
    size_t n = 0;
    for (const DeviceRecord& record : m_pLog->aRecords) {
        n += record.call == call ? 1 : 0;
    }
    return n;
}

// n counts from 0 among the records of this call alone; null means there are not that many.
const DeviceRecord* RecordingDevice::Find(DeviceCall call, size_t n) const
{
    for (const DeviceRecord& record : m_pLog->aRecords) {
        // n goes down only on a match, as the right side is skipped otherwise. With n 1, the first
        // match lowers it to 0 and the second is returned.
        if (record.call == call && n-- == 0) {
            return &record;
        }
    }
    return nullptr;
}

// The texts come in the order they were drawn, repeats included, as copies that stay valid when
// the log changes.
std::vector<std::string> RecordingDevice::DrawnTexts() const
{
    std::vector<std::string> aTexts;
    for (const DeviceRecord& record : m_pLog->aRecords) {
        if (record.call == DeviceCall::FontDrawText) {
            aTexts.push_back(record.text);
        }
    }
    return aTexts;
}
