#pragma once
// One undoable change of an editor. After its own SetData an operation holds
// everything it needs: Apply and Revert may then be called any number of
// times, alternately.
namespace QVGame {

class CEditorOperationBase {
public:
    CEditorOperationBase() = default;
    virtual ~CEditorOperationBase() = default;
    CEditorOperationBase(const CEditorOperationBase &) = delete;
    CEditorOperationBase &operator=(const CEditorOperationBase &) = delete;

    virtual void Apply() = 0;
    virtual void Revert() = 0;
};

} // namespace QVGame
