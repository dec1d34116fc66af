#pragma once
// An application object holding only the two caches, as the fonts reach them
// through GetAppBase(); no window, no start-up. Like every application
// object it makes the executable's folder current when it is made.
#include "framework/common/app/CQvAppBase.h"
#include "framework/common/media/FontManager.h"
#include "framework/common/media/ImageManager.h"

class FontTestApp : public QVCommon::CQvAppBase {
public:
    FontTestApp()
    {
        m_imageManager = new QVCommon::ImageManager;
        m_fontManager = new QVCommon::FontManager;
    }
};
