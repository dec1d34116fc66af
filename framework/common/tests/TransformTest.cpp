/*
 * Checks how 2D transforms combine: points are pushed through a transform's matrix and compared
 * with hand-computed positions. Most cases go through expectMaps, which asks GetMatrix for the
 * current matrix, so a check also covers the rebuild after a change. The later tests cover Matrix3
 * by itself and QvTransformDidor, which keeps a second, engine-side matrix whose x translation has
 * the opposite sign. Steps combine in call order, so swapping two calls changes the expected
 * numbers.
 */
#include "framework/common/graphics/QvTransformDidor.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace QVCommon;

namespace {

struct Mapped {
    float x, y;
};

Mapped map(QvTransform &t, float x, float y)
{
    Mapped out{};
    t.GetMatrix().Apply(x, y, out.x, out.y);
    return out;
}

void expectMaps(QvTransform &t, float x, float y, float ex, float ey)
{
    // The tolerance is needed because sine and cosine of a quarter turn in float leave tiny
    // residues where the exact result is 0.
    const Mapped m = map(t, x, y);
    EXPECT_NEAR(m.x, ex, 1e-4) << "(" << x << ", " << y << ")";
    EXPECT_NEAR(m.y, ey, 1e-4) << "(" << x << ", " << y << ")";
}

TEST(QvTransform, OperationsApplyInTheOrderGiven)
{
    QvTransform translateThenRotate;
    // The origin moves to (10, 0) first, and the quarter turn then carries it to (0, -10), because
    // the rotation sends (x, y) to (y, -x) at 90 degrees.
    translateThenRotate.Translate(10, 0);
    translateThenRotate.RotateDeg(90);
    expectMaps(translateThenRotate, 0, 0, 0, -10);
    EXPECT_FALSE(translateThenRotate.IsMatrixMode());

    QvTransform rotateThenTranslate;
    rotateThenTranslate.RotateDeg(90);
    rotateThenTranslate.Translate(10, 0);
    expectMaps(rotateThenTranslate, 0, 0, 10, 0);
    // (1, 0) turns to (0, -1) and is then moved by 10 to (10, -1).
    expectMaps(rotateThenTranslate, 1, 0, 10, -1);

    QvTransform scaleAfterTranslate;
    scaleAfterTranslate.Translate(5, 0);
    scaleAfterTranslate.Scale(2, 2);
    // A scale after a translation switches to matrix mode, while the rotation after a translation
    // above did not. The point gives (1 + 5) * 2 = 12.
    EXPECT_TRUE(scaleAfterTranslate.IsMatrixMode());
    expectMaps(scaleAfterTranslate, 1, 0, 12, 0);
}

TEST(QvTransform, ASecondTranslationIsNotLostByALaterRotationOrScale)
{
    QvTransform scaled;
    scaled.Scale(2, 2);
    scaled.Translate(5, 0);
    scaled.Scale(2, 2);
    // 1 is doubled to 2, moved to 7 and doubled to 14. Losing the translation would give 4.
    expectMaps(scaled, 1, 0, 14, 0);

    QvTransform rotated;
    rotated.RotateDeg(90);
    rotated.Translate(5, 0);
    rotated.RotateDeg(90);
    // (1, 0) -> (0, -1) -> (5, -1) -> rotated again by R(a) = [c s; -s c] -> (-1, -5).
    expectMaps(rotated, 1, 0, -1, -5);
}

TEST(QvTransform, MirrorsAndFlags)
{
    QvTransform mirror;
    mirror.Scale(-1, 1);
    // One mirror in x is held without matrix mode. A second scale on top of it needs matrix mode,
    // and so does a mirror in y on a fresh transform.
    EXPECT_FALSE(mirror.IsMatrixMode());
    expectMaps(mirror, 3, 4, -3, 4);
    mirror.Scale(-1, 1);
    EXPECT_TRUE(mirror.IsMatrixMode());
    expectMaps(mirror, 3, 4, 3, 4);

    QvTransform flipY;
    flipY.Scale(1, -1);
    EXPECT_TRUE(flipY.IsMatrixMode());

    QvTransform zero;
    zero.RotateRad(0);
    EXPECT_FALSE(zero.HasRotationOrScale());
    // A turn by 0 and a scale by 1 change nothing, so they must not raise the flag. A factor other
    // than 1 on one axis is enough to raise it.
    zero.Scale(1, 1);
    EXPECT_FALSE(zero.HasRotationOrScale());
    zero.Scale(2, 1);
    EXPECT_TRUE(zero.HasRotationOrScale());
    zero.Reset();
    EXPECT_FALSE(zero.HasRotationOrScale());
    EXPECT_FALSE(zero.IsMatrixMode());
    expectMaps(zero, 3, 4, 3, 4);
}

// Counts how often the matrix is built.
class CountingTransform : public QvTransform {
public:
    void UpdateMatrix() override
    {
        // Counts before handing on to the base, which still does the real build, so the transform
        // behaves as usual.
        ++builds;
        QvTransform::UpdateMatrix();
    }
    int builds = 0;
};

TEST(QvTransform, TheMatrixIsBuiltOnlyWhenThePartsChanged)
{
    CountingTransform t;
    t.Translate(1, 2);
    t.GetMatrix();
    t.GetMatrix();
    // The second GetMatrix finds nothing changed and reuses the first build. The next Translate
    // makes the matrix stale again, which costs one more build.
    EXPECT_EQ(t.builds, 1);
    t.Translate(1, 0);
    t.GetMatrix();
    EXPECT_EQ(t.builds, 2);
}

TEST(Matrix3, InverseAndSpecialRotations)
{
    Matrix3 m;
    Matrix3::Scale(m, 2, 4);
    Matrix3::RotateZ(m, 0.5f);
    Matrix3::Translate(m, 3, -7);
    // The inverse times the matrix must give the identity, which is what a default Matrix3 holds.
    const Matrix3 product = Matrix3Multiply(Matrix3::Inverse(m), m);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(product.m[i], Matrix3().m[i], 1e-5) << i;

    Matrix3 nearlySingular{{0.1f, 0, 0, 0, 0.05f, 0, 0, 0, 1}}; // determinant 0.005
    // A determinant this small counts as not invertible, and the result is the identity instead of
    // huge factors. It is not computed by division, so the comparison can be exact.
    const Matrix3 inverse = Matrix3::Inverse(nearlySingular);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(inverse.m[i], Matrix3().m[i]) << i;

    Matrix3 scale3;
    Matrix3::Scale3(scale3, 2, 3, 4);
    EXPECT_EQ(scale3.m[5], 4.0f);
    EXPECT_EQ(scale3.m[8], 1.0f);

    Matrix3 aboutX;
    Matrix3::RotateX(aboutX, static_cast<float>(M_PI / 2));
    EXPECT_NEAR(aboutX.m[5], -1.0f, 1e-6);
    EXPECT_NEAR(aboutX.m[7], 1.0f, 1e-6);
    Matrix3 aboutY;
    Matrix3::RotateY(aboutY, static_cast<float>(M_PI / 2));
    EXPECT_NEAR(aboutY.m[2], 1.0f, 1e-6);
    EXPECT_NEAR(aboutY.m[6], -1.0f, 1e-6);
}

TEST(QvTransformDidor, KeepsTheEngineMatrixInStep)
{
    QvTransformDidor t;
    t.Translate(10, 5);
    const KMatrix4 &translated = t.GetEngineMatrix();
    // The engine matrix keeps the translation in elements 12 and 13, with x negated and y as
    // given.
    EXPECT_EQ(translated.m[12], -10.0f);
    EXPECT_EQ(translated.m[13], 5.0f);

    // The engine matrix is P x S for a scale followed by a translation: the
    // engine's product scales the translation too.
    QvTransformDidor scaled;
    scaled.Scale(2, 3);
    scaled.Translate(1, 1);
    const KMatrix4 &e = scaled.GetEngineMatrix();
    EXPECT_EQ(e.m[0], 2.0f);
    EXPECT_EQ(e.m[5], 3.0f);
    // The translation (1, 1) appears as (-1 * 2, 1 * 3) here, while the ordinary matrix maps (1,
    // 1) to (2 + 1, 3 + 1) = (3, 4).
    EXPECT_EQ(e.m[12], -2.0f);
    EXPECT_EQ(e.m[13], 3.0f);
    expectMaps(scaled, 1, 1, 3, 4);

    // Matrix mode updates both matrices at once.
    QvTransformDidor moved;
    moved.Translate(4, 0);
    moved.RotateRad(static_cast<float>(M_PI / 2));
    moved.Scale(2, 2);
    ASSERT_TRUE(moved.IsMatrixMode());
    KMatrix4 rotation, scaling, step, expected;
    rotation.rotationZ(static_cast<float>(M_PI / 2));
    scaling.scaling(2, 2, 1);
    KMatrix4 translation;
    translation.identity();
    translation.m[12] = -4;
    // multiply writes into its first argument. The later step stands on the left, so the sequence
    // built here is scaling x rotation x translation.
    rotation.multiply(step, translation);
    scaling.multiply(expected, step);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(moved.GetEngineMatrix().m[i], expected.m[i], 1e-6) << i;
    // The origin goes to (4, 0), turns to (0, -4) and is doubled to (0, -8).
    expectMaps(moved, 0, 0, 0, -8);
}

TEST(QvTransformDidor, ComposeAppliesTheSecondAfterTheFirst)
{
    QvTransformDidor first;
    first.Scale(2, 2);
    QvTransformDidor second;
    second.Translate(100, 50);
    QvTransformDidor composed = QvTransformDidor::Compose(first, second);
    EXPECT_TRUE(composed.IsMatrixMode());
    expectMaps(composed, 1, 1, 102, 52);
    const KMatrix4 &e = composed.GetEngineMatrix(); // second x first
    EXPECT_EQ(e.m[0], 2.0f);
    // The first transform's scale multiplies the second's translation here: -100 * 2 = -200 and 50
    // * 2 = 100. The ordinary matrix leaves it unscaled: 1 * 2 + 100 = 102.
    EXPECT_EQ(e.m[12], -200.0f);
    EXPECT_EQ(e.m[13], 100.0f);
}

} // namespace
