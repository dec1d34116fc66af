#pragma once
// A pixel shader of a Direct3D renderer: the file's bytes kept in main memory
// as the shader's code, and the device's shader made from them, released
// before every device reset and made again after it. Written once over the
// renderer's traits; each renderer names its own class, which owns its own
// list of live shaders and its own "supported" line.
#include "engine/core/log.h"
#include "engine/resource/KResource.h"
#include "engine/window/KPixelShader.h"
#include "platform/d3d/d3d9_types.h"
#include "platform/d3d/shader_text_check.h"

#include <cstdio>
#include <string>
#include <vector>

template <class Traits> class KPixelShaderD3DCommon : public KPixelShader {
public:
    using DeviceShader = typename Traits::PixelShader;

    KPixelShaderD3DCommon() : KPixelShader(s_shaders) {}
    ~KPixelShaderD3DCommon() override { freeShader(); }

    // True when the file was read whole, whether or not the device took it:
    // a shader the device refused keeps its code for the next rebuild.
    bool loadShader(const char *path) override
    {
        freeShader();
        if (!readCode(path))
            return false;
        if (createShader() && !s_supportLogged) {
            logMessage("%s: pixel shaders are supported", Traits::kLogPrefix);
            s_supportLogged = true;
        }
        return true;
    }
    void freeShader() override
    {
        Traits::releasePixelShader(Traits::currentDevice(), m_deviceShader);
        m_code.clear();
        m_length = 0;
    }
    bool createShader()
    {
        if (m_length == 0)
            return false;
        typename Traits::Device *device = Traits::currentDevice();
        Traits::releasePixelShader(device, m_deviceShader);
        if (!device)
            return false;
        const HRESULT result = Traits::createPixelShader(*device, m_code, m_length, m_deviceShader);
        if (result != D3D_OK) {
            m_deviceShader = DeviceShader{};
            logMessage("%s: CreatePixelShader returned 0x%X, ERROR", Traits::kLogPrefix, result);
            return false;
        }
        return true;
    }

    // What the window binds: empty when the device holds no shader for it.
    DeviceShader deviceShader() const { return m_deviceShader; }
    bool hasCode() const { return m_length != 0; }

    // Oldest first; the code stays for recreateAllShaders.
    static void releaseAllShaders()
    {
        for (KObjectListable *node = s_shaders.head; node; node = node->next()) {
            auto *shader = static_cast<KPixelShaderD3DCommon *>(node);
            Traits::releasePixelShader(Traits::currentDevice(), shader->m_deviceShader);
        }
    }
    // Oldest first; a shader the device refuses does not stop the walk.
    static void recreateAllShaders()
    {
        for (KObjectListable *node = s_shaders.head; node; node = node->next()) {
            auto *shader = static_cast<KPixelShaderD3DCommon *>(node);
            if (shader->hasCode())
                shader->createShader();
        }
    }
    static KObjectList &liveObjects() { return s_shaders; }

private:
    // The whole file as code; false, with nothing kept, when it cannot be
    // read, is empty, or is larger than any shader the devices take (refused
    // before anything is allocated for it).
    bool readCode(const char *path)
    {
        KResource file;
        long size = 0;
        const bool sized = path && file.open(path) == K_RESOURCE_OK && file.seek(SEEK_END, 0) == K_RESOURCE_OK &&
                           file.tell(size) == K_RESOURCE_OK && size > 0;
        if (sized && static_cast<unsigned long>(size) > platform::d3d::kMaxShaderTextBytes) {
            logMessage("%s: pixel shader %s is larger than %zu bytes, refused, ERROR", Traits::kLogPrefix, path,
                       platform::d3d::kMaxShaderTextBytes);
            return false;
        }
        if (!sized || file.seek(SEEK_SET, 0) != K_RESOURCE_OK)
            return false;
        const size_t length = static_cast<size_t>(size);
        std::vector<DWORD> code((length + sizeof(DWORD) - 1) / sizeof(DWORD), 0);
        if (file.read(code.data(), length) != K_RESOURCE_OK)
            return false;
        m_code = std::move(code);
        m_length = length;
        return true;
    }

    inline static KObjectList s_shaders;
    inline static bool s_supportLogged = false;

    DeviceShader m_deviceShader{};
    // Whole words, so that the device reads the code aligned; m_length bytes of it are the file.
    std::vector<DWORD> m_code;
    size_t m_length = 0;
};
