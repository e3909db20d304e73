#pragma once

#include "ORUVENCore/Domain/ImportModels.h"
#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QPointer>
#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace oruven {

class WorkspaceServicing;
namespace library {
class LibraryOrder;
}

// The state and operations of one window, and the only caller of the
// workspace service. Lives on the main thread; owned through std::shared_ptr
// so that a pending operation keeps it alive until the operation ends.
//
// Every stored property follows one rule: storing a value equal to the current
// one emits nothing. Texts compare by canonical equivalence; optional values
// are absent (an invalid QVariant / undefined in QML), never empty.
class AppModel : public QObject, public std::enable_shared_from_this<AppModel>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An AppModel is made by the application environment.")

    // "launching", "onboarding", "ready" or "failed"; phaseMessage holds the
    // failure's text (empty otherwise).
    Q_PROPERTY(QString phaseName READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(QString phaseMessage READ phaseMessage NOTIFY phaseChanged)
    // The raw value 0...4 of the onboarding step.
    Q_PROPERTY(int onboardingStep READ onboardingStepValue NOTIFY onboardingStepChanged)
    Q_PROPERTY(QVariant overview READ overviewValue NOTIFY overviewChanged)
    Q_PROPERTY(bool hasOverview READ hasOverview NOTIFY overviewChanged)
    Q_PROPERTY(QVariantList skills READ skillsValue NOTIFY overviewChanged)
    Q_PROPERTY(QVariantList trashedSkills READ trashedSkillsValue NOTIFY overviewChanged)
    Q_PROPERTY(int activeSkillCount READ activeSkillCount NOTIFY overviewChanged)
    Q_PROPERTY(int trashedSkillCount READ trashedSkillCount NOTIFY overviewChanged)
    // The category list: the overview's categories, or the built-in ones.
    Q_PROPERTY(QVariantList categories READ categoriesValue NOTIFY overviewChanged)
    Q_PROPERTY(QVariant importPlan READ importPlanValue NOTIFY importPlanChanged)
    Q_PROPERTY(QVariantList importCandidates READ importCandidatesValue NOTIFY importPlanChanged)
    Q_PROPERTY(QVariantList importCollisions READ importCollisionsValue NOTIFY importPlanChanged)
    Q_PROPERTY(QVariantList importBlocked READ importBlockedValue NOTIFY importPlanChanged)
    // "library", "needsAttention", "trash", or undefined.
    Q_PROPERTY(QVariant selectedDestination READ selectedDestinationValue WRITE setSelectedDestinationValue
                   NOTIFY selectedDestinationChanged)
    // The upper-case UUID text, or undefined.
    Q_PROPERTY(QVariant selectedSkillID READ selectedSkillIDValue NOTIFY selectedSkillIDChanged)
    Q_PROPERTY(QVariant selectedSkill READ selectedSkillValue NOTIFY selectedSkillChanged)
    // The UUID text of the held detail's skill, or an empty text without one.
    Q_PROPERTY(QString selectedSkillDetailID READ selectedSkillDetailID NOTIFY selectedSkillChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // A category id, or undefined for every category.
    Q_PROPERTY(QVariant selectedCategory READ selectedCategoryValue WRITE setSelectedCategoryValue
                   NOTIFY selectedCategoryChanged)
    // A maturity raw value ("draft", ...), or undefined for every maturity.
    Q_PROPERTY(QVariant selectedMaturity READ selectedMaturityValue WRITE setSelectedMaturityValue
                   NOTIFY selectedMaturityChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY isWorkingChanged)
    Q_PROPERTY(bool isDetailLoading READ isDetailLoading NOTIFY isDetailLoadingChanged)
    Q_PROPERTY(QVariant errorMessage READ errorMessageValue NOTIFY errorMessageChanged)
    // What a successful operation has to tell beyond its confirmation (an earlier
    // version kept in the recovery folder), or undefined; shown until dismissed.
    Q_PROPERTY(QVariant noticeMessage READ noticeMessageValue NOTIFY noticeMessageChanged)
    Q_PROPERTY(QVariant transientMessage READ transientMessageValue WRITE setTransientMessageValue
                   NOTIFY transientMessageChanged)
    Q_PROPERTY(QVariantList filteredSkills READ filteredSkillsValue NOTIFY filteredSkillsChanged)
    Q_PROPERTY(QVariantList needsAttention READ needsAttentionValue NOTIFY needsAttentionChanged)
    Q_PROPERTY(int needsAttentionCount READ needsAttentionCount NOTIFY needsAttentionChanged)
    Q_PROPERTY(bool canCommitImport READ canCommitImport NOTIFY canCommitImportChanged)

public:
    enum class PhaseKind { launching, onboarding, ready, failed };

    // The screen the root view shows; failed carries its message.
    struct Phase
    {
        PhaseKind kind = PhaseKind::launching;
        QString message;

        static Phase launching() { return {PhaseKind::launching, {}}; }
        static Phase onboarding() { return {PhaseKind::onboarding, {}}; }
        static Phase ready() { return {PhaseKind::ready, {}}; }
        static Phase failed(const QString &message) { return {PhaseKind::failed, message}; }
        bool operator==(const Phase &other) const;
    };

    enum class OnboardingStep { library = 0, canonical = 1, synchronized = 2, protected_ = 3, importSkills = 4 };
    static const QList<OnboardingStep> &allOnboardingSteps();
    static std::optional<OnboardingStep> onboardingStep(int rawValue);

    enum class Destination { library, needsAttention, trash };
    static QString rawValue(Destination destination);
    static std::optional<Destination> destination(const QString &rawValue);

    static std::shared_ptr<AppModel> make(std::shared_ptr<WorkspaceServicing> service, const QString &workspaceURL,
                                          const QString &claudeRoot, const QString &codexRoot,
                                          std::shared_ptr<QSettings> defaults);
    ~AppModel() override;

    // --- Observable state ---------------------------------------------------
    Phase phase() const { return m_phase; }
    OnboardingStep onboardingStep() const { return m_onboardingStep; }
    const std::optional<WorkspaceOverview> &overview() const { return m_overview; }
    const std::optional<ImportPlan> &importPlan() const { return m_importPlan; }
    std::optional<Destination> selectedDestination() const { return m_selectedDestination; }
    void setSelectedDestination(std::optional<Destination> destination);
    std::optional<QUuid> selectedSkillID() const { return m_selectedSkillID; }
    const std::optional<SkillDetail> &selectedSkill() const { return m_selectedSkill; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    std::optional<QString> selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(const std::optional<QString> &category);
    std::optional<Maturity> selectedMaturity() const { return m_selectedMaturity; }
    void setSelectedMaturity(std::optional<Maturity> maturity);
    bool isWorking() const { return m_isWorking; }
    bool isDetailLoading() const { return m_isDetailLoading; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    std::optional<QString> noticeMessage() const { return m_noticeMessage; }
    std::optional<QString> transientMessage() const { return m_transientMessage; }
    void setTransientMessage(const std::optional<QString> &message);

    // --- Queries --------------------------------------------------------------
    const QList<SkillSummary> &filteredSkills() const;
    const QList<SkillSummary> &needsAttention() const;
    bool canCommitImport() const;
    Q_INVOKABLE oruven::SkillCategory category(const QString &id) const;
    Q_INVOKABLE int skillCount(const QString &categoryID) const;
    const QList<SkillCategory> &categoryList() const;
    // The library order of the overview's skills, made with the overview off
    // the main thread when the service answers from a worker; null without
    // an overview, or when the overview was stored from elsewhere.
    std::shared_ptr<const library::LibraryOrder> libraryOrder() const { return m_libraryOrder; }

    // --- Start-up, onboarding, import and reload ----------------------------
    // Bootstraps the workspace; the future ends when the phase is decided.
    // After bootstrapAhead(), the first start() awaits the bootstrap asked for
    // then instead of asking again.
    QFuture<void> start();
    // Asks the service for the bootstrap now, before any view has called
    // start(), so that the workspace is read while the window is being made.
    // Nothing observable changes until a start() stores the answer; a second
    // call while that answer is unclaimed asks nothing more.
    void bootstrapAhead();
    Q_INVOKABLE void retryStart();
    Q_INVOKABLE void advanceOnboarding();
    Q_INVOKABLE void retreatOnboarding();
    Q_INVOKABLE void beginImportScan();
    void resolveCollision(const QUuid &id, CollisionChoice choice);
    Q_INVOKABLE void commitImport();
    Q_INVOKABLE void reload();

    // --- Skills, categories and trash -----------------------------------------
    QFuture<bool> createSkill(const CreateSkillRequest &request);
    void selectSkill(const std::optional<QUuid> &id);
    QFuture<bool> saveSelectedSkill(const QString &skillMD);
    QFuture<bool> createCategory(const QString &name, const QString &colorHex);
    QFuture<bool> updateCategory(const QString &id, const QString &name, const QString &colorHex);
    QFuture<bool> deleteCategory(const QString &id);
    void assignSkills(const QSet<QUuid> &ids, const QString &to);
    Q_INVOKABLE void synchronizeSelectedSkill();
    Q_INVOKABLE void moveSelectedSkillToTrash();
    void moveSkillsToTrash(const QSet<QUuid> &ids);
    void restore(const QUuid &id);
    void deletePermanently(const QUuid &id);
    Q_INVOKABLE void emptyTrash();
    Q_INVOKABLE void clearError();
    Q_INVOKABLE void clearNotice();

    // Waits for every service call still pending and runs what follows it,
    // until none is left; used when the application quits, so that no
    // operation is cut short and the model can be released.
    void finishPendingTasks();

    // --- The same operations as views call them ---------------------------
    // Skill ids travel as UUID texts, sets as lists of them: the 36-character
    // upper-case text every record's `id` and `selectedSkillID` carry. A text
    // that is no UUID is logged and nothing is done. The awaited
    // operations call `done` (a function, or null) with true or false once
    // they have ended, never before they return.
    Q_INVOKABLE void startFromView();
    // The held detail as a value of its own, which keeps its content when the
    // model's selected skill changes (reading `selectedSkill` in QML follows
    // the model); undefined without one.
    Q_INVOKABLE QVariant selectedSkillCopy() const { return selectedSkillValue(); }
    Q_INVOKABLE void resolveCollision(const QString &id, const QString &choice);
    Q_INVOKABLE void createSkill(const QVariantMap &request, const QJSValue &done);
    // An empty text (and only it) closes the detail.
    Q_INVOKABLE void selectSkill(const QString &id);
    Q_INVOKABLE void saveSelectedSkill(const QString &skillMD, const QJSValue &done);
    Q_INVOKABLE void createCategory(const QString &name, const QString &colorHex, const QJSValue &done);
    Q_INVOKABLE void updateCategory(const QString &id, const QString &name, const QString &colorHex,
                                    const QJSValue &done);
    Q_INVOKABLE void deleteCategory(const QString &id, const QJSValue &done);
    Q_INVOKABLE void assignSkills(const QStringList &ids, const QString &to);
    Q_INVOKABLE void moveSkillsToTrash(const QStringList &ids);
    Q_INVOKABLE void restore(const QString &id);
    Q_INVOKABLE void deletePermanently(const QString &id);

signals:
    void phaseChanged();
    void onboardingStepChanged();
    void overviewChanged();
    void importPlanChanged();
    void selectedDestinationChanged();
    void selectedSkillIDChanged();
    void selectedSkillChanged();
    void searchTextChanged();
    void selectedCategoryChanged();
    void selectedMaturityChanged();
    void isWorkingChanged();
    void isDetailLoadingChanged();
    void errorMessageChanged();
    void noticeMessageChanged();
    void transientMessageChanged();
    void filteredSkillsChanged();
    void needsAttentionChanged();
    void canCommitImportChanged();

private:
    template <typename T>
    struct Outcome
    {
        std::optional<T> value;
        std::exception_ptr error;
        explicit operator bool() const { return value.has_value(); }
    };
    using Done = std::function<void(bool)>;

    AppModel(std::shared_ptr<WorkspaceServicing> service, const QString &workspaceURL, const QString &claudeRoot,
             const QString &codexRoot, std::shared_ptr<QSettings> defaults);

    // Runs handler on the main thread once future has ended, always from the
    // event loop (never inside the call that attached it); the model stays
    // alive until then.
    template <typename T, typename Handler>
    void whenDone(QFuture<T> future, Handler handler);
    // An overview's answer: what every overview needs derived from it (search
    // keys, library order, counts) is made as the answer arrives, in the
    // thread that answers (the service's worker), then the handler runs on
    // the main thread with the overview, and setOverview takes the derived
    // data made for it.
    template <typename Handler>
    void whenDone(QFuture<WorkspaceOverview> future, Handler handler);
    struct PreparedOverview;
    using PreparedAnswer = QFuture<std::shared_ptr<const PreparedOverview>>;
    static std::shared_ptr<const PreparedOverview> prepare(const WorkspaceOverview &overview);
    // The overview's answer with its derived data, made where the answer is
    // given; null for an answer without a value.
    static PreparedAnswer prepared(QFuture<WorkspaceOverview> future);
    template <typename Handler>
    void whenPrepared(PreparedAnswer answer, Handler handler);
    template <typename Call>
    auto callService(Call call) -> decltype(call());

    static QString message(const std::exception_ptr &error);
    static bool isPartialSync(const std::exception_ptr &error);
    static QFuture<bool> futureFor(Done &done);
    Done jsDone(const QJSValue &callback);

    // Awaited operations: run(done) starts one; the future answers what done is told.
    template <typename Run>
    QFuture<bool> awaited(Run run);
    void runCreateSkill(const CreateSkillRequest &request, Done done);
    void runSaveSelectedSkill(const QString &skillMD, Done done);
    void runCreateCategory(const QString &name, const QString &colorHex, Done done);
    void runUpdateCategory(const QString &id, const QString &name, const QString &colorHex, Done done);
    void runDeleteCategory(const QString &id, Done done);

    // The operation frame. An empty Done is an operation no one awaits.
    void begin();
    void finish(const std::optional<QString> &confirmation);
    void fail(const std::exception_ptr &error);
    static void answer(const Done &done, bool ok);
    // finish, then done(true).
    void succeed(const std::optional<QString> &confirmation, const Done &done);
    // fail, then done(false).
    void fail(const std::exception_ptr &error, const Done &done);

    // What follows a failed operation call: the error alone, or first a fresh
    // state from the service (always, or only after a partialSync failure).
    enum class AfterFailure { show, refresh, refreshAfterPartialSync };
    void failOperation(const std::exception_ptr &error, AfterFailure afterFailure,
                       const std::optional<QUuid> &detailID, const Done &done);
    // After a failure that may have left the workspace changed: store a fresh
    // overview (and, with detailID, the fresh detail of that skill), then show
    // the error and answer done(false).
    void failAfterRefresh(const std::exception_ptr &error, const std::optional<QUuid> &detailID, Done done);

    // Last steps of an operation: store a fresh overview (reload) or the
    // fresh detail of skill id, then confirm; a failure there fails it.
    void reloadThenFinish(const QString &confirmation, Done done);
    void loadDetailThenFinish(const QUuid &id, const std::optional<QString> &confirmation, Done done);

    // Runs once an operation's new overview is stored: adjusts the selection
    // and names a skill whose fresh detail is stored before confirming.
    using AfterStore = std::function<std::optional<QUuid>()>;
    // An operation whose call answers the new overview: store it, then
    // afterStore, then confirm. After a failure that refreshes, staleDetail
    // names the open skill whose detail the failed call may have changed.
    void runOverviewOperation(QFuture<WorkspaceOverview> future, AfterFailure afterFailure,
                              const std::optional<QString> &confirmation, Done done = {},
                              AfterStore afterStore = {}, AfterStore staleDetail = {});
    // An operation whose call answers a skill's detail (skillID, when it has
    // one): store it, then reloadThenFinish. A partialSync failure refreshes.
    void runDetailOperation(QFuture<SkillDetail> future, const std::optional<QUuid> &skillID,
                            const QString &confirmation, Done done, std::function<void(const SkillDetail &)> store);
    // An operation whose call answers the import plan: store it, then finish.
    void runPlanOperation(QFuture<ImportPlan> future);

    // Stores detail only while it is still the selected skill's.
    void storeDetailIfSelected(const SkillDetail &detail);
    void closeSelectedSkill();

    void setPhase(const Phase &phase);
    void setOnboardingStep(OnboardingStep step);
    void setOverview(const std::optional<WorkspaceOverview> &overview);
    void setImportPlan(const std::optional<ImportPlan> &plan);
    void setSelectedSkillID(const std::optional<QUuid> &id);
    void setSelectedSkill(const std::optional<SkillDetail> &detail);
    void setWorking(bool working);
    void setDetailLoading(bool loading);
    void setErrorMessage(const std::optional<QString> &message);
    void setNoticeMessage(const std::optional<QString> &message);
    void filterInputsChanged();
    // The folded texts a search looks into, per skill.
    static QList<QStringList> foldedSearchKeys(const QList<SkillSummary> &skills);
    void notifyCanCommitImport(bool before);

    QString phaseName() const;
    QString phaseMessage() const { return m_phase.message; }
    int onboardingStepValue() const { return static_cast<int>(m_onboardingStep); }
    QVariant overviewValue() const;
    bool hasOverview() const { return m_overview.has_value(); }
    QVariantList skillsValue() const;
    QVariantList trashedSkillsValue() const;
    int activeSkillCount() const;
    int trashedSkillCount() const;
    QVariantList categoriesValue() const;
    QVariant importPlanValue() const;
    QVariantList importCandidatesValue() const;
    QVariantList importCollisionsValue() const;
    QVariantList importBlockedValue() const;
    QVariant selectedDestinationValue() const;
    void setSelectedDestinationValue(const QVariant &value);
    QVariant selectedSkillIDValue() const;
    QVariant selectedSkillValue() const;
    QString selectedSkillDetailID() const;
    QVariant selectedCategoryValue() const;
    void setSelectedCategoryValue(const QVariant &value);
    QVariant selectedMaturityValue() const;
    void setSelectedMaturityValue(const QVariant &value);
    QVariant errorMessageValue() const;
    QVariant noticeMessageValue() const;
    QVariant transientMessageValue() const;
    void setTransientMessageValue(const QVariant &value);
    QVariantList filteredSkillsValue() const;
    QVariantList needsAttentionValue() const;
    int needsAttentionCount() const;

    const std::shared_ptr<WorkspaceServicing> m_service;
    const QString m_workspaceURL;
    const QString m_claudeRoot;
    const QString m_codexRoot;
    const std::shared_ptr<QSettings> m_defaults;

    Phase m_phase;
    OnboardingStep m_onboardingStep = OnboardingStep::library;
    std::optional<WorkspaceOverview> m_overview;
    std::optional<ImportPlan> m_importPlan;
    std::optional<Destination> m_selectedDestination = Destination::library;
    std::optional<QUuid> m_selectedSkillID;
    std::optional<SkillDetail> m_selectedSkill;
    QString m_searchText;
    std::optional<QString> m_selectedCategory;
    std::optional<Maturity> m_selectedMaturity;
    bool m_isWorking = false;
    bool m_isDetailLoading = false;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_noticeMessage;
    std::optional<QString> m_transientMessage;

    // Watchers of the service calls still pending.
    std::vector<QPointer<QFutureWatcherBase>> m_pending;

    // Caches of the derived queries, dropped when their inputs change.
    mutable std::optional<QList<SkillSummary>> m_filteredCache;
    mutable std::optional<QList<QStringList>> m_foldedKeys;
    // Active skills per exact category id, filled with each overview.
    QHash<QString, int> m_skillCounts;
    std::shared_ptr<const library::LibraryOrder> m_libraryOrder;
    // The derived data of the overview being delivered, while its handler runs.
    std::shared_ptr<const PreparedOverview> m_arriving;
    // The bootstrap asked for by bootstrapAhead(), until a start() claims it.
    std::optional<PreparedAnswer> m_bootstrapAhead;
    mutable std::optional<QList<SkillSummary>> m_needsAttentionCache;
};

} // namespace oruven
