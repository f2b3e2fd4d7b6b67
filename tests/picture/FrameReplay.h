#pragma once
// Plays the calls a game frame made on the recording device onto a real GL device, so the picture
// the GL device makes of the game's own scenes can be compared with a stored one. The states of
// every earlier call are replayed first (the game sets most of them once, at device set-up); the
// objects of the frame (buffers with their current bytes, textures from their files, the text
// font) are made
// on the GL device as the frame first names them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/GlDevice.h"
#include "platform/null/RecordingDevice.h"

class FrameReplay {
public:
    explicit FrameReplay(GlDevice* pDevice) : m_pDevice(pDevice) {}

    // Records before nFrameStart give their states only; the records from nFrameStart on are one
    // frame, replayed whole. Returns false (with the reason in *psWhy) when a call fails on the GL
    // device that succeeded on the recording one.
    bool Play(const std::vector<DeviceRecord>& aRecords, size_t nFrameStart, std::string* psWhy);

private:
    bool PlayState(const DeviceRecord& record);
    bool PlayFrameCall(const DeviceRecord& record);
    // The files of the frame's textures are handed to the device ahead, as the game hands its faces.
    void PrefetchFrameTextures(const std::vector<DeviceRecord>& aRecords, size_t nFrameStart);
    Texture* TextureFor(const Texture* pRecorded);
    VertexBuffer* BufferFor(const VertexBuffer* pRecorded);

    GlDevice* m_pDevice;
    FontDescription m_Font;
    std::unique_ptr<TextFont> m_pFont;
    std::map<const Texture*, TextureRef> m_Textures;
    std::map<const VertexBuffer*, VertexBufferRef> m_Buffers;
};
