// The level editor, against the work it is measured by:
//
// A frame: one 20 ms update and drawing of the editor dialog with the mask
// editor and the crystal of the sample's S_2_STREET picked, over the scene,
// against drawing the same scene, the state's outline, cross, handle boxes
// and status text directly (1.3x or less of the main thread's CPU time). It
// uses the sample game's pictures, so it runs in the game folder.
//
// A rewrite: one recorded step of two attributes (X and Y) of the last
// object's state in a generated scene text of 200 objects, against finding
// that start tag and replacing its two values directly (reported, with the
// budget of a tenth of a 10 ms tick).
#include "bench/sample_gl_stage.h"
#include "bench/side_by_side.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/game/editor/CEditorDialog.h"
#include "framework/game/editor/CEditorLevelMask.h"
#include "framework/game/editor/CEditorLevelMaskOperationChangeAttribute.h"
#include "framework/game/editor/CreateEditor.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/CTransformTransition.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace QVGame;

namespace {

const QVCommon::Color kGreen{0, 255, 0, 255};
const QVCommon::Color kBlue{0, 0, 255, 255};
const QVCommon::Color kRed{255, 0, 0, 255};

// The sample game's S_2_STREET on the play screen with the editor dialog
// over it, the crystal picked.
class EditorStage {
public:
    EditorStage()
        : m_controller(std::make_unique<CGameDescription>(L"properties/invariant/game_desc.xml", L""), nullptr)
    {
        SetController(&m_controller);
        m_container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
        const CTransformTransition none(CTransformParams(), CTransformParams(), 0);
        m_scene = m_container->ChangeScene(L"S_2_STREET", &none, &none, nullptr);
        m_dialog = std::make_unique<CEditorDialog>(L"Editor", nullptr);
        m_dialog->SetState(CGameDialogBase::kShown);
        m_dialog->SetEditor(kEditorMask, m_container.get());
        m_editor = dynamic_cast<CEditorLevelMask *>(m_dialog->GetEditor());
        auto *crystal = m_scene ? dynamic_cast<CObject *>(m_container->GetDatabase()->FindEntryByPath(
                                      L"S_2_STREET.hex_crystal", kLookupObject))
                                : nullptr;
        m_state = crystal ? crystal->GetCurrentState() : nullptr;
        if (m_editor && m_state) {
            float cx = 0, cy = 0, w = 0, h = 0;
            m_state->GetScreenBounds(cx, cy, w, h, true);
            m_editor->MouseDown(static_cast<int>(cx), static_cast<int>(cy), 0, 1);
            m_editor->MouseUp(static_cast<int>(cx), static_cast<int>(cy), 0, 1);
            m_editor->Update(0);
        }
        m_font = m_stage.sprites().GetFontSprite(L"FONT_DEFAULT");
    }
    ~EditorStage()
    {
        m_dialog.reset();
        m_container.reset();
        SetController(nullptr);
    }

    const char *NotReady()
    {
        if (!m_stage.ready())
            return "no OpenGL window";
        if (!m_scene || !m_state || !m_editor || m_editor->GetSelected() != m_state || !m_font)
            return "the crystal of S_2_STREET cannot be picked";
        DrawEditor(); // pictures load on their first drawing
        DrawDirectly();
        return nullptr;
    }

    void DrawEditor()
    {
        QVCommon::Graphics *g = m_stage.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        m_scene->Draw(g);
        m_dialog->Update(20);
        m_dialog->Draw(g);
        glFinish();
    }

    void DrawDirectly()
    {
        QVCommon::Graphics *g = m_stage.graphics();
        glClear(GL_COLOR_BUFFER_BIT);
        m_scene->Draw(g);
        QVCommon::Vector2 quad[4];
        m_state->GetScreenQuad(quad, true);
        g->SetColor(kGreen);
        for (int i = 0; i < 4; ++i)
            g->DrawLine(static_cast<int>(quad[i].x), static_cast<int>(quad[i].y), static_cast<int>(quad[(i + 1) % 4].x),
                        static_cast<int>(quad[(i + 1) % 4].y));
        float cx = 0, cy = 0, w = 0, h = 0;
        m_state->GetScreenBounds(cx, cy, w, h, true);
        const int x = static_cast<int>(cx), y = static_cast<int>(cy);
        g->DrawLine(x - 8, y - 8, x + 8, y + 8);
        g->DrawLine(x - 8, y + 8, x + 8, y - 8);
        for (int handle : {2, 5, 6, 8}) {
            const QVCommon::Vector2 &point = m_editor->GetHandle(handle);
            g->SetColor(handle == 2 ? kRed : kBlue);
            g->FillRect(static_cast<int>(point.x) - 4, static_cast<int>(point.y) - 4, 8, 8);
        }
        g->SetColor(kGreen);
        m_font->DrawTextInRect(g, QVCommon::Rect{10, 10, 800, 1000}, L"Mask editor: " + m_state->GetPathText(), -1,
                               -1, -1, 0.4f, false, true);
        glFinish();
    }

private:
    bench::SampleGLResources m_stage;
    CController m_controller;
    std::unique_ptr<CGameContainer> m_container;
    std::unique_ptr<CEditorDialog> m_dialog;
    CScene *m_scene = nullptr;
    CEditorLevelMask *m_editor = nullptr;
    CObjectState *m_state = nullptr;
    QVCommon::CSpriteFont *m_font = nullptr;
};

// cpu_ratio = the dialog's update and drawing with the picked state over the
// scene / the scene and the same lines, boxes and text drawn directly: 1.3 or less.
void BM_EditorFrameRatio(benchmark::State &state)
{
    EditorStage stage;
    if (const char *reason = stage.NotReady())
        return state.SkipWithError(reason);
    bench::SideBySide compare;
    for (auto _ : state) {
        compare.ours([&] { stage.DrawEditor(); });
        compare.baseline([&] { stage.DrawDirectly(); });
    }
    compare.report(state, bench::GoalOn::ThreadCpu, 1.3, "S_2_STREET, the crystal picked");
}
BENCHMARK(BM_EditorFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(2);

constexpr int kObjects = 200;

// The shape of bench_scene's generated file: 200 objects with two states each.
std::wstring SceneText()
{
    std::wstring text = L"<Scenes><S><Objects>";
    for (int i = 0; i < kObjects; ++i) {
        const std::wstring name = L"o" + std::to_wstring(i);
        text += L"<" + name + L" DisplayName=\"STR_" + name +
                L"\"><Variables count=\"0\" label=\"x\"/><States><idle Enabled=\"1\" HitTest=\"Rect\" X=\"" +
                std::to_wstring(i % 20 * 60) + L"\" Y=\"" + std::to_wstring(i / 20 * 60) +
                L"\" Width=\"50\" Height=\"50\" Layer=\"1\"/><done Visible=\"0\"/></States>"
                L"<Actions><hit><Operations><ShowObject v=\"1\"/></Operations></hit></Actions>"
                L"<Events><LeftMouse a=\"hit\"/></Events></" +
                name + L">";
    }
    return text + L"</Objects></S></Scenes>";
}

// A mask editor of the generated text, with the last object's state live.
class RewriteStage {
public:
    // The editor over a play screen without scenes, given the text.
    struct Editor : CEditorLevelMask {
        Editor(CGameContainer *container, std::wstring text) : CEditorLevelMask(container, kModeMask)
        {
            m_text = std::move(text);
        }
    };

    RewriteStage() : m_world(nullptr, nullptr)
    {
        SetController(&m_world);
        m_container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
        m_editor = std::make_unique<Editor>(m_container.get(), SceneText());
        m_state = std::make_unique<CObjectState>(L"S.o199.idle", nullptr, m_container->GetDatabase());
    }
    ~RewriteStage()
    {
        m_editor.reset();
        m_state.reset();
        m_container.reset();
        SetController(nullptr);
    }
    Editor &editor() { return *m_editor; }
    CObjectState *state() const { return m_state.get(); }

private:
    CController m_world;
    std::unique_ptr<CGameContainer> m_container;
    std::unique_ptr<Editor> m_editor;
    std::unique_ptr<CObjectState> m_state;
};

// A plain search for the last object's idle tag and its two values.
void ReplaceDirectly(std::wstring &text, int x, int y)
{
    const size_t object = text.find(L"<o199 ");
    const size_t tag = text.find(L"<idle ", object);
    for (const auto &[name, value] : {std::pair{L" X=\"", x}, std::pair{L" Y=\"", y}}) {
        const size_t start = text.find(name, tag) + 4;
        text.replace(start, text.find(L'"', start) - start, std::to_wstring(value));
    }
}

// ratio = one recorded X and Y step through the editor's operations / the
// same tag found and its values replaced directly; reported against a tenth
// of a tick.
void BM_AttributeRewriteRatio(benchmark::State &state)
{
    RewriteStage stage;
    std::wstring direct = SceneText();
    bench::SideBySide compare;
    int step = 0;
    for (auto _ : state) {
        ++step;
        compare.ours([&] {
            auto *operation = new CEditorLevelMaskOperationChangeAttribute(&stage.editor());
            operation->SetData(stage.state(), CEditorLevelMaskOperationChangeAttribute::kPosition, 1, 1, true);
            stage.editor().Execute(operation, true);
        });
        compare.baseline([&] { ReplaceDirectly(direct, step, step); });
    }
    if (stage.editor().GetText() != direct)
        return state.SkipWithError("the two sides wrote different texts");
    compare.report(state, bench::GoalOn::WallTime, 0.0, "budget 1 ms (a tenth of a tick) a step");
}
BENCHMARK(BM_AttributeRewriteRatio)->Unit(benchmark::kMicrosecond)->MinTime(1);

} // namespace
