/*
 * Pins down what users and callers see of ORUVENWorkspaceError: its French messages, its equality
 * and its behaviour as a thrown exception. A table feeds one error per row to a single
 * parameterised test that checks the kind and the exact text. The separate tests below it cover
 * what such a table can't: payload comparison, the trip through Qt futures, cloning, and how
 * describeError turns an arbitrary exception_ptr into text. The last test fixes the order and raw
 * values of PathViolation, whose names appear inside the invalidPath message. Expected messages
 * are written out in full, so rewording one in the domain code means editing its row here.
 */
#include "TestSupport.h"

#include "ORUVENCore/Domain/WorkspaceError.h"

#include <QFuture>
#include <QFutureInterface>
#include <QPromise>

namespace oruven {
namespace {

using Error = ORUVENWorkspaceError;
using Kind = ORUVENWorkspaceError::Kind;

// Written in lower case without braces, while the skillNotFound row expects upper case, so that
// row proves the message formats the id itself instead of echoing its source text.
const QUuid kLowerId = QUuid::fromString(QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427"));
// Written with braces, which the collisionNotFound message must not show.
const QUuid kOtherId = QUuid::fromString(QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}"));

// One row of the message table. The expected kind is stated separately from the error, so a
// factory that builds the wrong kind is caught even when its text looks right.
struct DescriptionCase
{
    const char *label;
    Error error;
    Kind kind;
    QString description;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// DescriptionCase. Without it a failing row would be reported as a dump of the object's bytes.
void PrintTo(const DescriptionCase &c, std::ostream *os) { *os << c.label; }

class ErrorDescription : public ::testing::TestWithParam<DescriptionCase>
{
};

TEST_P(ErrorDescription, IsTheExactFrenchText)
{
    const DescriptionCase &c = GetParam();
    EXPECT_EQ(c.error.kind(), c.kind);
    // errorDescription(), description() and what() must agree, so a caller gets the same message
    // whichever one it uses.
    EXPECT_EQ(c.error.errorDescription(), c.description);
    EXPECT_EQ(c.error.description(), c.description);
    // The messages hold accented letters and typographic punctuation, so what() is compared as
    // UTF-8 bytes. EXPECT_STREQ compares contents, where EXPECT_EQ on two char pointers would
    // compare addresses.
    EXPECT_STREQ(c.error.what(), c.description.toUtf8().constData());
}

// Rows with the same kind probe the payload formatting. The value 1234567890123 doesn't fit in 32
// bits, so a narrowed revision would show up. Two ids give "2 collision(s)" and an empty list
// gives "0 collision(s)". Targets are joined with a comma and a space in the order given. An empty
// integrityFailure text keeps the prefix with its trailing space.
INSTANTIATE_TEST_SUITE_P(
    Table, ErrorDescription,
    ::testing::Values(
        DescriptionCase{"invalidPath parentTraversal", Error::invalidPath(PathViolation::parentTraversal), Kind::invalidPath,
                        QStringLiteral("Chemin invalide (parentTraversal).")},
        DescriptionCase{"invalidPath overlappingRoots", Error::invalidPath(PathViolation::overlappingRoots), Kind::invalidPath,
                        QStringLiteral("Chemin invalide (overlappingRoots).")},
        DescriptionCase{"symlinkUnsupported", Error::symlinkUnsupported(QStringLiteral("/home/u/.claude/skills/x")),
                        Kind::symlinkUnsupported,
                        QStringLiteral("Les liens symboliques ne sont pas pris en charge : /home/u/.claude/skills/x")},
        DescriptionCase{"missingSkillFile", Error::missingSkillFile(QStringLiteral("my-skill")), Kind::missingSkillFile,
                        QStringLiteral("Le skill my-skill ne contient pas de fichier SKILL.md.")},
        DescriptionCase{"malformedManifest", Error::malformedManifest(QStringLiteral("/w/skills/a/oruven.json")),
                        Kind::malformedManifest, QStringLiteral("Le manifeste est invalide : /w/skills/a/oruven.json")},
        DescriptionCase{"skillNotFound from lower-case text", Error::skillNotFound(kLowerId), Kind::skillNotFound,
                        QStringLiteral("Skill introuvable : 1B4E28BA-2FA1-11D2-883F-0016D3CCA427")},
        DescriptionCase{"duplicateSlug", Error::duplicateSlug(QStringLiteral("review")), Kind::duplicateSlug,
                        QStringLiteral("Le slug review existe déjà.")},
        DescriptionCase{"revisionConflict", Error::revisionConflict(3, 5), Kind::revisionConflict,
                        QStringLiteral("Révision obsolète (attendue 3, actuelle 5).")},
        DescriptionCase{"revisionConflict negative and large", Error::revisionConflict(-7, 1234567890123), Kind::revisionConflict,
                        QStringLiteral("Révision obsolète (attendue -7, actuelle 1234567890123).")},
        DescriptionCase{"collisionNotFound", Error::collisionNotFound(kOtherId), Kind::collisionNotFound,
                        QStringLiteral("Collision d’import introuvable : 0F8FAD5B-D9CB-469F-A165-70867728950E")},
        DescriptionCase{"unresolvedCollisions two", Error::unresolvedCollisions({kLowerId, kOtherId}), Kind::unresolvedCollisions,
                        QStringLiteral("2 collision(s) doivent être résolues avant l’import.")},
        DescriptionCase{"unresolvedCollisions none", Error::unresolvedCollisions({}), Kind::unresolvedCollisions,
                        QStringLiteral("0 collision(s) doivent être résolues avant l’import.")},
        DescriptionCase{"unsafeImport", Error::unsafeImport(QStringLiteral("a/fifo")), Kind::unsafeImport,
                        QStringLiteral("Le dossier a/fifo ne peut pas être importé en sécurité.")},
        DescriptionCase{"partialSync both", Error::partialSync({TargetKind::claude, TargetKind::codex}), Kind::partialSync,
                        QStringLiteral("Synchronisation incomplète : claude, codex.")},
        DescriptionCase{"partialSync codex", Error::partialSync({TargetKind::codex}), Kind::partialSync,
                        QStringLiteral("Synchronisation incomplète : codex.")},
        DescriptionCase{"integrityFailure", Error::integrityFailure(QStringLiteral("La couleur est invalide.")),
                        Kind::integrityFailure, QStringLiteral("Échec d’intégrité : La couleur est invalide.")},
        DescriptionCase{"integrityFailure empty", Error::integrityFailure(QString()), Kind::integrityFailure,
                        QStringLiteral("Échec d’intégrité : ")},
        DescriptionCase{"notBootstrapped", Error::notBootstrapped(), Kind::notBootstrapped,
                        QStringLiteral("Le workspace ORUVEN n’est pas initialisé.")},
        DescriptionCase{"importPlanNotFound", Error::importPlanNotFound(), Kind::importPlanNotFound,
                        QStringLiteral("Le plan d’import n’existe plus.")}));

TEST(WorkspaceError, DescriptionsUseTheTypographicApostrophe)
{
    // The payloads are ids or empty, so any apostrophe found comes from the fixed wording and not
    // from the caller's text.
    for (const Error &error : {Error::collisionNotFound(kOtherId), Error::unresolvedCollisions({}),
                               Error::integrityFailure(QString()), Error::notBootstrapped(),
                               Error::importPlanNotFound()}) {
        const QString text = error.errorDescription();
        EXPECT_TRUE(text.contains(QChar(0x2019))) << text.toStdString();
        EXPECT_FALSE(text.contains(u'\'')) << text.toStdString();
    }
}

TEST(WorkspaceError, TextPayloadsAreShownUnchanged)
{
    // Holds leading blanks, a trailing line break and "%1", so trimming the payload, or running a
    // further QString::arg() over a text that already contains it, would change the result.
    const QString path = QStringLiteral("  dossier/«x» %1 \n");
    EXPECT_EQ(Error::symlinkUnsupported(path).errorDescription(),
              QStringLiteral("Les liens symboliques ne sont pas pris en charge : ") + path);
    EXPECT_EQ(Error::symlinkUnsupported(path).path(), path);
}

TEST(WorkspaceError, EqualityIsByCaseAndPayload)
{
    EXPECT_EQ(Error::notBootstrapped(), Error::notBootstrapped());
    EXPECT_NE(Error::notBootstrapped(), Error::importPlanNotFound());
    EXPECT_NE(Error::invalidPath(PathViolation::empty), Error::invalidPath(PathViolation::invalidSlug));
    EXPECT_EQ(Error::unresolvedCollisions({kLowerId, kOtherId}), Error::unresolvedCollisions({kLowerId, kOtherId}));
    // Lists compare in order: the same two ids swapped make a different error. The partialSync
    // check below applies the same rule to targets.
    EXPECT_NE(Error::unresolvedCollisions({kLowerId, kOtherId}), Error::unresolvedCollisions({kOtherId, kLowerId}));
    EXPECT_NE(Error::partialSync({TargetKind::claude, TargetKind::codex}), Error::partialSync({TargetKind::codex, TargetKind::claude}));
    EXPECT_EQ(Error::revisionConflict(3, 5), Error::revisionConflict(3, 5));
    EXPECT_NE(Error::revisionConflict(3, 5), Error::revisionConflict(5, 3));
    // The payload is the same id in both, so only the kind can tell these two apart.
    EXPECT_NE(Error::skillNotFound(kLowerId), Error::collisionNotFound(kLowerId));
    // Same text payload in two cases is still two errors.
    EXPECT_NE(Error::symlinkUnsupported(QStringLiteral("x")), Error::malformedManifest(QStringLiteral("x")));
    // Texts compare by canonical equivalence.
    EXPECT_EQ(Error::duplicateSlug(QStringLiteral("caf\u00E9")), Error::duplicateSlug(QStringLiteral("cafe\u0301")));
    // Canonical equivalence joins two encodings of one letter; it doesn't drop the accent, so
    // "cafe" stays a different slug.
    EXPECT_NE(Error::duplicateSlug(QStringLiteral("cafe")), Error::duplicateSlug(QStringLiteral("caf\u00E9")));
}

TEST(WorkspaceError, CrossesAFutureIntact)
{
    QFutureInterface<int> promise;
    promise.reportStarted();
    // The handler below names Error, so the test passes only if the concrete type and both
    // revisions survive storage and rethrow. A copy sliced to the base class would slip past that
    // handler.
    promise.reportException(Error::revisionConflict(3, 5));
    // Has to come before result(), which waits while the computation still counts as running.
    promise.reportFinished();
    const QFuture<int> future = promise.future();
    try {
        (void)future.result();
        // Reached only if result() returns normally, which would mean the stored exception was
        // lost.
        FAIL() << "no exception";
    } catch (const Error &error) {
        EXPECT_EQ(error, Error::revisionConflict(3, 5));
        EXPECT_EQ(error.expected(), 3);
        EXPECT_EQ(error.actual(), 5);
    }
}

TEST(WorkspaceError, CloneAndRaiseKeepThePayload)
{
    const Error original = Error::partialSync({TargetKind::codex});
    // clone() hands over a raw pointer that the caller owns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<Error> copy(original.clone());
    EXPECT_EQ(*copy, original);
    EXPECT_THROW(copy->raise(), Error);
}

TEST(WorkspaceError, DescribeErrorPrefersTheDescription)
{
    // Three sources of text are tried here: the error's own description, what() for another
    // standard exception, and a generic French sentence for a thrown value, such as the int 42,
    // that carries no text.
    EXPECT_EQ(describeError(std::make_exception_ptr(Error::notBootstrapped())),
              QStringLiteral("Le workspace ORUVEN n’est pas initialisé."));
    EXPECT_EQ(describeError(std::make_exception_ptr(std::runtime_error("Permission denied"))),
              QStringLiteral("Permission denied"));
    EXPECT_EQ(describeError(std::make_exception_ptr(42)), QStringLiteral("L’opération n’a pas pu être effectuée."));
    // A null pointer means that no exception happened, so the text is empty and not the generic
    // sentence.
    EXPECT_EQ(describeError(nullptr), QString());
}

TEST(WorkspaceError, DescribeErrorLooksInsideAnUnhandledException)
{
    // A worker thread's exception that is no QException reaches a future
    // wrapped in a QUnhandledException; its own text is still the one shown.
    const auto wrapped = [](std::exception_ptr inner) {
        return std::make_exception_ptr(QUnhandledException(std::move(inner)));
    };
    EXPECT_EQ(describeError(wrapped(std::make_exception_ptr(std::runtime_error("Permission denied")))),
              QStringLiteral("Permission denied"));
    EXPECT_EQ(describeError(wrapped(std::make_exception_ptr(Error::importPlanNotFound()))),
              QStringLiteral("Le plan d’import n’existe plus."));
    // Unlike a bare null pointer, this is a real exception whose cause is unknown, so the generic
    // sentence is expected.
    EXPECT_EQ(describeError(wrapped(nullptr)), QStringLiteral("L’opération n’a pas pu être effectuée."));

    // Repeats the check through a real promise and future, so the pointer given to describeError
    // is one that Qt has stored and rethrown.
    QPromise<int> promise;
    promise.start();
    promise.setException(wrapped(std::make_exception_ptr(std::runtime_error("Disque plein"))));
    promise.finish();
    // Stays empty if waitForFinished() doesn't throw, which makes the final comparison fail.
    QString shown;
    try {
        promise.future().waitForFinished();
    } catch (...) {
        // current_exception() yields the exception only while it is being handled, so the text is
        // taken inside the handler.
        shown = describeError(std::current_exception());
    }
    EXPECT_EQ(shown, QStringLiteral("Disque plein"));
}

TEST(PathViolation, RawValuesAreTheCaseNamesInOrder)
{
    const QStringList expected = {"empty",    "absolute",    "parentTraversal", "nullByte",
                                  "reserved", "invalidSlug", "outsideRoot",     "overlappingRoots"};
    QStringList raw;
    for (PathViolation v : allCases<PathViolation>()) {
        raw.append(toRawValue(v));
        // Each name must also convert back to its own case, so the two directions can't drift
        // apart.
        EXPECT_EQ(pathViolationFromRawValue(toRawValue(v)), v);
    }
    EXPECT_EQ(raw, expected);
    // Lookup is exact: a change of capitals or a scoped name gives nullopt.
    EXPECT_EQ(pathViolationFromRawValue(QStringLiteral("Empty")), std::nullopt);
    EXPECT_EQ(pathViolationFromRawValue(QStringLiteral("PathViolation::empty")), std::nullopt);
}

} // namespace
} // namespace oruven
