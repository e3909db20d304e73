/*
 * Holds the state that one window shows and turns the actions of its views into asynchronous calls
 * of the workspace service. An operation usually calls begin(), starts the service through
 * callService(), and lets whenDone() run a handler from the event loop once the answer is there.
 * The handler stores the result through the setters and ends in finish(), succeed() or fail(),
 * which clear the working flag. The setters emit on a real change and drop the caches that depend
 * on the value, so state has to change through them. Overviews take a longer way: their search
 * keys, counts and order are prepared where the answer is given, and setOverview() adopts them.
 */
#include "ORUVENApp/App/AppModel.h"

#include "ORUVENApp/App/AppEnvironment.h"
#include "ORUVENApp/Features/Library/LibraryRules.h"
#include "ORUVENCore/Contracts/WorkspaceServicing.h"
#include "ORUVENCore/Domain/Formats.h"
#include "ORUVENCore/Domain/TextRules.h"
#include "ORUVENCore/Domain/WorkspaceError.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QJSEngine>
#include <QMetaObject>
#include <QPointer>
#include <QPromise>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <utility>

namespace oruven {

namespace {

// A future that ended without a value or an error (a cancelled operation).
struct Unanswered
{
};

// Two absent texts are the same, but an absent and an empty one are not, so going from none to ""
// counts as a change and is signalled.
bool sameText(const std::optional<QString> &lhs, const std::optional<QString> &rhs)
{
    if (lhs.has_value() != rhs.has_value())
        return false;
    return !lhs || TextRules::canonicallyEqual(*lhs, *rhs);
}

// An absent text becomes an invalid variant, which QML reads as undefined and so can tell from an
// empty text.
QVariant textValue(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

// An absent value from QML: undefined, null, or an invalid variant.
bool isAbsent(const QVariant &value)
{
    return !value.isValid() || value.isNull() || value.metaType() == QMetaType::fromType<std::nullptr_t>();
}

template <typename T>
QVariantList variantList(const QList<T> &values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const T &value : values)
        list.append(QVariant::fromValue(value));
    return list;
}

// For batches of other than one skill: 3 gives "3 DÉPLACÉES". The callers choose a singular
// wording themselves when there is exactly one.
QString countedText(qsizetype count)
{
    return QStringLiteral("%1 DÉPLACÉES").arg(count);
}

// The UUID of an id text a view passes. Views only pass ids the model gave
// them, so a text that is no UUID is the view's fault: it is logged, and the
// operation is not made.
std::optional<QUuid> viewID(const QString &text, const char *operation)
{
    const std::optional<QUuid> id = parseUuidText(text);
    if (!id)
        qWarning("AppModel::%s: unreadable id \"%s\"; nothing done", operation, qUtf8Printable(text));
    return id;
}

// The UUIDs of `texts`, or none (logged) when one of them is unreadable.
std::optional<QSet<QUuid>> viewIDs(const QStringList &texts, const char *operation)
{
    // All or nothing: one unreadable text refuses the whole batch, so no operation runs on part of
    // what the view asked for. Repeated ids fall together in the set, and an empty list gives an
    // empty set, which the batch operations answer by doing nothing.
    QSet<QUuid> set;
    for (const QString &text : texts) {
        const std::optional<QUuid> id = viewID(text, operation);
        if (!id)
            return std::nullopt;
        set.insert(*id);
    }
    return set;
}

} // namespace

// --- Small value helpers ----------------------------------------------------

bool AppModel::Phase::operator==(const Phase &other) const
{
    // The message counts only between two failed phases; elsewhere it is ignored.
    return kind == other.kind && (kind != PhaseKind::failed || TextRules::canonicallyEqual(message, other.message));
}

const QList<AppModel::OnboardingStep> &AppModel::allOnboardingSteps()
{
    static const QList<OnboardingStep> steps{OnboardingStep::library, OnboardingStep::canonical,
                                             OnboardingStep::synchronized, OnboardingStep::protected_,
                                             OnboardingStep::importSkills};
    return steps;
}

std::optional<AppModel::OnboardingStep> AppModel::onboardingStep(int rawValue)
{
    // The limits match the five entries of allOnboardingSteps(), so a new step needs both changed.
    // Without the test, the cast could yield a value that names no step.
    if (rawValue < 0 || rawValue > 4)
        return std::nullopt;
    return static_cast<OnboardingStep>(rawValue);
}

QString AppModel::rawValue(Destination destination)
{
    // There is no default case, so that a compiler can warn when a new destination has no text
    // here.
    switch (destination) {
    case Destination::library:
        return QStringLiteral("library");
    case Destination::needsAttention:
        return QStringLiteral("needsAttention");
    case Destination::trash:
        return QStringLiteral("trash");
    }
    return {};
}

std::optional<AppModel::Destination> AppModel::destination(const QString &rawValue)
{
    // Searches through rawValue() so that both directions share one set of texts. A new
    // destination must be added to this list too, or its text is not recognised.
    for (Destination d : {Destination::library, Destination::needsAttention, Destination::trash}) {
        if (AppModel::rawValue(d) == rawValue)
            return d;
    }
    return std::nullopt;
}

// --- Construction -------------------------------------------------------------

AppModel::AppModel(std::shared_ptr<WorkspaceServicing> service, const QString &workspaceURL,
                   const QString &claudeRoot, const QString &codexRoot, std::shared_ptr<QSettings> defaults)
    : m_service(std::move(service))
    , m_workspaceURL(workspaceURL)
    , m_claudeRoot(claudeRoot)
    , m_codexRoot(codexRoot)
    , m_defaults(std::move(defaults))
{
}

AppModel::~AppModel() = default;

// A model has to be owned by a shared_ptr from the start: whenDone() and retryStart() call
// shared_from_this(), which throws when no shared_ptr owns the object.
std::shared_ptr<AppModel> AppModel::make(std::shared_ptr<WorkspaceServicing> service, const QString &workspaceURL,
                                         const QString &claudeRoot, const QString &codexRoot,
                                         std::shared_ptr<QSettings> defaults)
{
    return std::shared_ptr<AppModel>(
        new AppModel(std::move(service), workspaceURL, claudeRoot, codexRoot, std::move(defaults)));
}

// --- Main-thread tasks ----------------------------------------------------------

template <typename T, typename Handler>
void AppModel::whenDone(QFuture<T> future, Handler handler)
{
    // Held by the connection until the handler has run. This is what lets the handlers in this
    // class capture a bare "this": the model cannot go away while an answer is awaited.
    auto self = shared_from_this();
    // The watcher has no parent and no owner; it deletes itself once its answer is handled. It
    // lives on the thread that called whenDone(), and so the handler runs there.
    auto *watcher = new QFutureWatcher<T>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [self, watcher, handler = std::move(handler)]() mutable {
                         watcher->disconnect();
                         // deleteLater() leaves the watcher alive until the event loop comes
                         // round. The mark tells finishPendingTasks() that there is nothing left
                         // to wait for here.
                         watcher->setProperty("oruvenHandled", true);
                         watcher->deleteLater();
                         QFuture<T> done = watcher->future();
                         Outcome<T> outcome;
                         try {
                             // Rethrows the exception a failed future carries. A future that was
                             // cancelled, or finished without a result, throws nothing, so it gets
                             // an Unanswered of its own; result() must not be called on it.
                             done.waitForFinished();
                             if (done.isCanceled() || done.resultCount() == 0)
                                 throw Unanswered{};
                             outcome.value = done.result();
                         } catch (...) {
                             outcome.error = std::current_exception();
                         }
                         // Outside the try block, so that an exception from the handler itself is
                         // not taken for a failure of the service.
                         handler(std::move(outcome));
                     });
    // A watcher reports even an already finished future through the event loop.
    watcher->setFuture(future);
    // Drops the entries whose watcher has been deleted, so the list does not grow with every
    // operation.
    std::erase_if(m_pending, [](const QPointer<QFutureWatcherBase> &w) { return w.isNull(); });
    m_pending.emplace_back(watcher);
}

// An overview together with what setOverview() would otherwise have to work out on the model's
// thread. It is handed on as pointer to const, because it is made on one thread and may be read on
// another.
struct AppModel::PreparedOverview
{
    WorkspaceOverview overview;
    // Entry i belongs to overview.skills.at(i); filteredSkills() relies on the two lists having
    // the same order and length.
    QList<QStringList> foldedKeys;
    QHash<QString, int> skillCounts;
    std::shared_ptr<const library::LibraryOrder> order;
};

// Touches no model state, so it can run on whichever thread the service answers from.
std::shared_ptr<const AppModel::PreparedOverview> AppModel::prepare(const WorkspaceOverview &overview)
{
    auto prepared = std::make_shared<PreparedOverview>();
    prepared->overview = overview;
    prepared->foldedKeys = foldedSearchKeys(overview.skills);
    // operator[] inserts a zero for a category not seen before, so its first skill brings the
    // count to 1. The key is the exact category text.
    for (const SkillSummary &skill : overview.skills)
        ++prepared->skillCounts[skill.category];
    auto order = std::make_shared<library::LibraryOrder>(overview.skills, overview.categories);
    // Done while the order is still private to this function; afterwards it is shared as const.
    order->prepareWholeOrders();
    prepared->order = std::move(order);
    return prepared;
}

AppModel::PreparedAnswer AppModel::prepared(QFuture<WorkspaceOverview> future)
{
    // Without a launch policy the continuation runs where the answer is
    // given: on the service's worker, or at once when it is already given.
    return future.then([](QFuture<WorkspaceOverview> answered) -> std::shared_ptr<const PreparedOverview> {
        answered.waitForFinished(); // a failure passes on as this future's
        // Null stands for "no answer"; whenPrepared() turns it into an Unanswered error, so its
        // handlers need not know of this case.
        if (answered.isCanceled() || answered.resultCount() == 0)
            return nullptr;
        return prepare(answered.result());
    });
}

// Unpacks a prepared answer into the plain overview outcome that handlers expect, and offers the
// prepared parts on the side through m_arriving.
template <typename Handler>
void AppModel::whenPrepared(PreparedAnswer answer, Handler handler)
{
    whenDone<std::shared_ptr<const PreparedOverview>>(
        std::move(answer),
        [this, handler = std::move(handler)](Outcome<std::shared_ptr<const PreparedOverview>> outcome) mutable {
            Outcome<WorkspaceOverview> overview;
            overview.error = outcome.error;
            // The first test asks whether the future succeeded, the second whether its pointer is
            // set. Success with a null pointer goes to the branch below.
            if (outcome && *outcome.value) {
                overview.value = (*outcome.value)->overview;
                m_arriving = *outcome.value;
            } else if (outcome) {
                overview.error = std::make_exception_ptr(Unanswered{});
            }
            // m_arriving is set only during this call. A handler that stores the overview here
            // gets the prepared keys, counts and order; one that stored it later would have
            // setOverview() compute them again.
            handler(std::move(overview));
            // Releases the prepared data, so that a later overview from elsewhere is not compared
            // with an old answer.
            m_arriving.reset();
        });
}

// More specialised than the general template, so each whenDone() on an overview future picks this
// overload and gets the preparation without asking for it.
template <typename Handler>
void AppModel::whenDone(QFuture<WorkspaceOverview> future, Handler handler)
{
    whenPrepared(prepared(std::move(future)), std::move(handler));
}

// Waits for the operations in progress and for those that their handlers start. One round is not
// enough, since a handler may begin another call: a failed operation can load a detail, then
// reload the overview, then show its error. The limit of 1000 rounds ends a chain that keeps
// starting new work.
void AppModel::finishPendingTasks()
{
    if (m_bootstrapAhead) {
        try {
            m_bootstrapAhead->waitForFinished();
        } catch (...) {
            // Its failure is the next start()'s to show.
        }
    }
    for (int round = 0; round < 1000; ++round) {
        std::erase_if(m_pending, [](const QPointer<QFutureWatcherBase> &w) {
            return w.isNull() || w->property("oruvenHandled").toBool();
        });
        if (m_pending.empty())
            return;
        const std::vector<QPointer<QFutureWatcherBase>> waiting = m_pending;
        for (const QPointer<QFutureWatcherBase> &watcher : waiting) {
            if (watcher)
                watcher->waitForFinished();
        }
        // Waiting does not run handlers; their signals are delivered here. Several passes are made
        // because a handler may post further events, as jsDone() does. Deferred deletions are sent
        // explicitly, as processEvents() alone does not carry them out at this level.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

namespace {
// Gives T for QFuture<T>. The general form stays undefined, so callService() does not compile for
// a call that returns anything else.
template <typename F>
struct FutureValue;
template <typename T>
struct FutureValue<QFuture<T>>
{
    using type = T;
};
} // namespace

// The service may throw before it gives a future. Such an exception becomes a failed future, so
// callers have one path for errors; otherwise it would leave the operation after begin() with the
// working flag set and no handler to clear it.
template <typename Call>
auto AppModel::callService(Call call) -> decltype(call())
{
    using Value = typename FutureValue<decltype(call())>::type;
    try {
        return call();
    } catch (...) {
        QPromise<Value> promise;
        promise.start();
        promise.setException(std::current_exception());
        promise.finish();
        return promise.future();
    }
}

QString AppModel::message(const std::exception_ptr &error)
{
    return describeError(error);
}

// The error must not be null, as rethrowing a null exception_ptr is undefined. Anything that is
// not a workspace error of this kind, whatever its type, answers false.
bool AppModel::isPartialSync(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ORUVENWorkspaceError &workspaceError) {
        return workspaceError.kind() == ORUVENWorkspaceError::Kind::partialSync;
    } catch (...) {
    }
    return false;
}

// Joins the two ways of reporting an end: calling done(ok) finishes the returned future with that
// value. done is to be called once. The promise sits in a shared_ptr because QPromise can only be
// moved, while a std::function needs a target that can be copied.
QFuture<bool> AppModel::futureFor(Done &done)
{
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    done = [promise](bool ok) {
        promise->addResult(ok);
        promise->finish();
    };
    return promise->future();
}

AppModel::Done AppModel::jsDone(const QJSValue &callback)
{
    // The answer reaches the view from the event loop, never inside its call.
    QPointer<AppModel> context(this);
    // The callback is tested when the answer comes, so a view may leave it out. Nothing is called
    // when the model is gone.
    return [context, callback](bool ok) {
        if (!context || !callback.isCallable())
            return;
        // With the model as context, Qt drops the queued call if the model is destroyed before it
        // is delivered.
        QMetaObject::invokeMethod(
            context.data(),
            [callback, ok] {
                QJSValue function = callback;
                function.call({QJSValue(ok)});
            },
            Qt::QueuedConnection);
    };
}

// --- The operation frame --------------------------------------------------------

void AppModel::begin()
{
    // Removes the error of an earlier operation, so that one shown afterwards belongs to this one
    // or a later one. A notice is left alone; it stays until clearNotice() or a newer notice.
    setWorking(true);
    setErrorMessage(std::nullopt);
}

void AppModel::finish(const std::optional<QString> &confirmation)
{
    // Without a confirmation the previous transient message stays as it is, rather than being
    // cleared.
    if (confirmation)
        setTransientMessage(confirmation);
    setWorking(false);
}

void AppModel::fail(const std::exception_ptr &error)
{
    // The error is stored before the working flag falls, so a view that reacts to isWorkingChanged
    // already finds it.
    setErrorMessage(message(error));
    setWorking(false);
}

void AppModel::answer(const Done &done, bool ok)
{
    // Operations started without a callback pass an empty function, and calling that would throw.
    if (done)
        done(ok);
}

void AppModel::succeed(const std::optional<QString> &confirmation, const Done &done)
{
    // The state is complete before the caller is answered, so done(true) may read the new message
    // and finds the working flag cleared.
    finish(confirmation);
    answer(done, true);
}

void AppModel::fail(const std::exception_ptr &error, const Done &done)
{
    fail(error);
    answer(done, false);
}

// Decides whether the views need fresh data before the error is shown. With
// refreshAfterPartialSync, a partialSync error reloads first, while another error is shown at
// once; refresh reloads in both cases and show in neither.
void AppModel::failOperation(const std::exception_ptr &error, AfterFailure afterFailure,
                             const std::optional<QUuid> &detailID, const Done &done)
{
    const bool refresh = afterFailure == AfterFailure::refresh
                         || (afterFailure == AfterFailure::refreshAfterPartialSync && isPartialSync(error));
    if (refresh)
        return failAfterRefresh(error, detailID, done);
    fail(error, done);
}

void AppModel::failAfterRefresh(const std::exception_ptr &error, const std::optional<QUuid> &detailID, Done done)
{
    // The original error is shown last, after the refreshes, and is the one reported even if a
    // refresh fails too. The working flag stays set until then, and done(false) follows it.
    auto showError = [this, error, done] { fail(error, done); };
    auto refreshOverview = [this, showError] {
        whenDone(callService([this] { return m_service->reload(); }),
                 [this, showError](Outcome<WorkspaceOverview> overview) {
                     if (overview)
                         setOverview(overview.value);
                     showError();
                 });
    };
    // With an ID the detail is loaded first and the overview after it; without one only the
    // overview is reloaded.
    if (!detailID) {
        refreshOverview();
        return;
    }
    const QUuid id = *detailID;
    whenDone(callService([this, id] { return m_service->loadSkill(id); }),
             [this, refreshOverview](Outcome<SkillDetail> detail) {
                 if (detail)
                     storeDetailIfSelected(*detail.value);
                 refreshOverview();
             });
}

// The closing step of an operation whose own answer is a single detail: the overview still shows
// the old summary until it is reloaded. done(true) comes only once the new overview is stored.
void AppModel::reloadThenFinish(const QString &confirmation, Done done)
{
    whenDone(callService([this] { return m_service->reload(); }),
             [this, confirmation, done](Outcome<WorkspaceOverview> overview) {
                 if (!overview)
                     return fail(overview.error, done);
                 setOverview(overview.value);
                 succeed(confirmation, done);
             });
}

// The detail is stored only if its skill is still selected when it arrives; the operation ends
// with success in either case.
void AppModel::loadDetailThenFinish(const QUuid &id, const std::optional<QString> &confirmation, Done done)
{
    whenDone(callService([this, id] { return m_service->loadSkill(id); }),
             [this, confirmation, done](Outcome<SkillDetail> detail) {
                 if (!detail)
                     return fail(detail.error, done);
                 storeDetailIfSelected(*detail.value);
                 succeed(confirmation, done);
             });
}

// The common course of operations that answer with an overview. afterStore runs once the new
// overview is in place and may name a skill whose detail must be loaded before the end.
// staleDetail is its counterpart on failure. Both are asked when the answer arrives, so they see
// the selection of that moment and not the one at the start. Either may be empty.
void AppModel::runOverviewOperation(QFuture<WorkspaceOverview> future, AfterFailure afterFailure,
                                    const std::optional<QString> &confirmation, Done done, AfterStore afterStore,
                                    AfterStore staleDetail)
{
    whenDone(std::move(future),
             [this, afterFailure, confirmation, done, afterStore, staleDetail](Outcome<WorkspaceOverview> overview) {
                 if (!overview)
                     return failOperation(overview.error, afterFailure, staleDetail ? staleDetail() : std::nullopt,
                                          done);
                 setOverview(overview.value);
                 const std::optional<QUuid> detailToLoad = afterStore ? afterStore() : std::nullopt;
                 if (detailToLoad)
                     return loadDetailThenFinish(*detailToLoad, confirmation, done);
                 succeed(confirmation, done);
             });
}

// The common course of operations that answer with one skill's detail: store it, reload the
// overview, then confirm. skillID names the detail to load again after a partial sync; creation
// passes none, since it has no ID before the service answers.
void AppModel::runDetailOperation(QFuture<SkillDetail> future, const std::optional<QUuid> &skillID,
                                  const QString &confirmation, Done done,
                                  std::function<void(const SkillDetail &)> store)
{
    whenDone(std::move(future), [this, skillID, confirmation, done, store](Outcome<SkillDetail> detail) {
        if (!detail)
            return failOperation(detail.error, AfterFailure::refreshAfterPartialSync, skillID, done);
        store(*detail.value);
        reloadThenFinish(confirmation, done);
    });
}

void AppModel::runPlanOperation(QFuture<ImportPlan> future)
{
    whenDone(std::move(future), [this](Outcome<ImportPlan> plan) {
        if (!plan)
            return fail(plan.error);
        setImportPlan(plan.value);
        finish(std::nullopt);
    });
}

// Turns a run function that takes a Done into one that returns a future. run is called before this
// function returns, which is why the callers may capture their arguments by reference.
template <typename Run>
QFuture<bool> AppModel::awaited(Run run)
{
    Done done;
    QFuture<bool> future = futureFor(done);
    run(std::move(done));
    return future;
}

// An answer may arrive after the user has opened another skill; storing it then would show one
// skill's detail under another's selection.
void AppModel::storeDetailIfSelected(const SkillDetail &detail)
{
    if (m_selectedSkillID && *m_selectedSkillID == detail.manifest.id)
        setSelectedSkill(detail);
}

void AppModel::closeSelectedSkill()
{
    // With no ID selected, a detail still on its way is not stored when it arrives.
    setSelectedSkillID(std::nullopt);
    setSelectedSkill(std::nullopt);
}

// --- Start-up, onboarding, import and reload ------------------------------------

QFuture<void> AppModel::start()
{
    // The future finishes after success and failure alike and carries no verdict; the outcome is
    // in the phase.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    setPhase(Phase::launching());
    setErrorMessage(std::nullopt);
    PreparedAnswer answer;
    // The answer asked for ahead of time serves one start. A later start(), such as a retry, calls
    // bootstrap again.
    if (m_bootstrapAhead) {
        answer = std::move(*m_bootstrapAhead);
        m_bootstrapAhead.reset();
    } else {
        answer = prepared(
            callService([this] { return m_service->bootstrap(m_workspaceURL, m_claudeRoot, m_codexRoot); }));
    }
    whenPrepared(std::move(answer), [this, promise](Outcome<WorkspaceOverview> overview) {
        if (overview) {
            setOverview(overview.value);
            // commitImport() sets this flag. Without a settings store the window goes through
            // onboarding.
            const bool completed = m_defaults && m_defaults->value(onboardingCompletedKey(), false).toBool();
            setPhase(completed ? Phase::ready() : Phase::onboarding());
        } else {
            setPhase(Phase::failed(message(overview.error)));
        }
        promise->finish();
    });
    return promise->future();
}

// Begins the service's bootstrap before a view asks for it. No handler is attached, so phase and
// overview stay as they are until start() takes the answer up. A second call does nothing while an
// answer is still held.
void AppModel::bootstrapAhead()
{
    if (m_bootstrapAhead)
        return;
    m_bootstrapAhead =
        prepared(callService([this] { return m_service->bootstrap(m_workspaceURL, m_claudeRoot, m_codexRoot); }));
}

void AppModel::startFromView()
{
    // The future is dropped; the view follows the phase instead.
    start();
}

void AppModel::retryStart()
{
    // Queued, so that the calling view's handler returns before start() changes the phase. The
    // captured pointer keeps the model alive until then.
    auto self = shared_from_this();
    QMetaObject::invokeMethod(this, [self] { self->start(); }, Qt::QueuedConnection);
}

void AppModel::advanceOnboarding()
{
    // The step of one relies on the onboarding steps having consecutive values. The last step
    // stays where it is, and so does the first one in retreatOnboarding().
    if (m_onboardingStep != OnboardingStep::importSkills)
        setOnboardingStep(static_cast<OnboardingStep>(static_cast<int>(m_onboardingStep) + 1));
}

void AppModel::retreatOnboarding()
{
    if (m_onboardingStep != OnboardingStep::library)
        setOnboardingStep(static_cast<OnboardingStep>(static_cast<int>(m_onboardingStep) - 1));
}

void AppModel::beginImportScan()
{
    begin();
    runPlanOperation(callService([this] { return m_service->scanImports(); }));
}

void AppModel::resolveCollision(const QUuid &id, CollisionChoice choice)
{
    begin();
    // The service answers with a whole plan, which replaces the one held here.
    runPlanOperation(callService([this, id, choice] { return m_service->resolveCollision(id, choice); }));
}

void AppModel::resolveCollision(const QString &id, const QString &choice)
{
    // Both texts are read before either can stop the call, so two faults in one call are both
    // logged.
    const std::optional<QUuid> uuid = viewID(id, "resolveCollision");
    const std::optional<CollisionChoice> side = collisionChoiceFromRawValue(choice);
    if (!side)
        qWarning("AppModel::resolveCollision: unknown side \"%s\"; nothing done", qUtf8Printable(choice));
    if (uuid && side)
        resolveCollision(*uuid, *side);
}

void AppModel::commitImport()
{
    // Returns before begin(), so the working flag does not flicker and an error on show is kept.
    if (!m_importPlan)
        return;
    const QUuid planID = m_importPlan->id;
    begin();
    // Used after full success and after a partial sync. The overview is stored before the phase
    // becomes ready, so the views that then appear find the imported skills.
    auto storeCommitted = [this](const WorkspaceOverview &overview) {
        setOverview(overview);
        if (m_defaults) {
            m_defaults->setValue(onboardingCompletedKey(), true);
            // Writes the flag out now instead of at some later turn of the event loop, so that a
            // crash soon after does not bring the onboarding back.
            m_defaults->sync();
        }
        setPhase(Phase::ready());
        setSelectedDestination(Destination::library);
    };
    whenDone(callService([this, planID] { return m_service->commitImport(planID); }),
             [this, storeCommitted](Outcome<WorkspaceOverview> overview) {
                 if (overview) {
                     storeCommitted(*overview.value);
                     return finish(QStringLiteral("PRÊT"));
                 }
                 if (!isPartialSync(overview.error))
                     return fail(overview.error);
                 // The skills are imported; only an assistant copy failed.
                 const std::exception_ptr error = overview.error;
                 whenDone(callService([this] { return m_service->reload(); }),
                          [this, storeCommitted, error](Outcome<WorkspaceOverview> fresh) {
                              // If the reload fails as well, neither the flag nor the phase is
                              // changed. The partial sync error is shown in both cases.
                              if (fresh)
                                  storeCommitted(*fresh.value);
                              fail(error);
                          });
             });
}

void AppModel::reload()
{
    begin();
    runOverviewOperation(callService([this] { return m_service->reload(); }), AfterFailure::show, std::nullopt);
}

// --- Skills -----------------------------------------------------------------------

void AppModel::runCreateSkill(const CreateSkillRequest &request, Done done)
{
    begin();
    runDetailOperation(callService([this, request] { return m_service->createSkill(request); }), std::nullopt,
                       QStringLiteral("CRÉÉE"), std::move(done), [this](const SkillDetail &detail) {
                           // The detail is set before the ID, so a view that reacts to
                           // selectedSkillIDChanged already finds the detail of the new skill.
                           setSelectedSkill(detail);
                           setSelectedSkillID(detail.manifest.id);
                       });
}

QFuture<bool> AppModel::createSkill(const CreateSkillRequest &request)
{
    return awaited([&](Done done) { runCreateSkill(request, std::move(done)); });
}

void AppModel::createSkill(const QVariantMap &request, const QJSValue &done)
{
    // Keys missing from the map become empty texts, and an unknown maturity becomes draft.
    CreateSkillRequest value;
    value.slug = request.value(QStringLiteral("slug")).toString();
    value.displayName = request.value(QStringLiteral("displayName")).toString();
    value.summary = request.value(QStringLiteral("summary")).toString();
    value.category = request.value(QStringLiteral("category")).toString();
    value.tags = request.value(QStringLiteral("tags")).toStringList();
    value.maturity = maturityFromRawValue(request.value(QStringLiteral("maturity")).toString()).value_or(Maturity::draft);
    const QVariant skillMD = request.value(QStringLiteral("skillMD"));
    // Leaves skillMD unset when the view gave none, which the service can tell from an empty text.
    if (!isAbsent(skillMD))
        value.skillMD = skillMD.toString();
    runCreateSkill(value, jsDone(done));
}

void AppModel::selectSkill(const std::optional<QUuid> &id)
{
    // The ID changes at once, while the detail follows when it is loaded; in between,
    // m_selectedSkill still holds the previous skill. begin() is not used, so opening a skill does
    // not set the working flag.
    setSelectedSkillID(id);
    if (!id) {
        setSelectedSkill(std::nullopt);
        return;
    }
    setDetailLoading(true);
    setErrorMessage(std::nullopt);
    const QUuid wanted = *id;
    whenDone(callService([this, wanted] { return m_service->loadSkill(wanted); }),
             [this, wanted](Outcome<SkillDetail> detail) {
                 // If A is chosen and then B, the answer for A finds B selected and is not stored,
                 // in whichever order the two arrive.
                 const bool stillSelected = m_selectedSkillID && *m_selectedSkillID == wanted;
                 if (detail) {
                     if (stillSelected)
                         setSelectedSkill(detail.value);
                 } else {
                     // A late failure must not close another skill's detail.
                     if (stillSelected)
                         setSelectedSkill(std::nullopt);
                     setErrorMessage(message(detail.error));
                 }
                 setDetailLoading(false);
             });
}

void AppModel::selectSkill(const QString &id)
{
    // An empty text closes the detail, whereas an unreadable one leaves the selection as it was.
    if (id.isEmpty())
        return selectSkill(std::optional<QUuid>());
    if (const std::optional<QUuid> uuid = viewID(id, "selectSkill"))
        selectSkill(uuid);
}

void AppModel::runSaveSelectedSkill(const QString &skillMD, Done done)
{
    // done is called directly here, so it must not be empty; both callers pass one.
    if (!m_selectedSkill)
        return done(false);
    // ID and revision come from the detail held now and are copied before the call, so the request
    // does not change if another skill is opened meanwhile.
    const QUuid id = m_selectedSkill->manifest.id;
    const qint64 revision = m_selectedSkill->manifest.revision;
    begin();
    runDetailOperation(
        callService([this, id, revision, skillMD] { return m_service->saveSkill(id, revision, skillMD); }), id,
        QStringLiteral("ENREGISTRÉE"), std::move(done), [this](const SkillDetail &detail) {
            // The save succeeded; what it has to say besides stays up until dismissed.
            SkillDetail stored = detail;
            // The notice is moved out of the copy, so the stored detail does not carry it. It is
            // shown even when another skill has been selected since.
            if (!stored.notice.isEmpty())
                setNoticeMessage(std::exchange(stored.notice, QString()));
            storeDetailIfSelected(stored);
        });
}

QFuture<bool> AppModel::saveSelectedSkill(const QString &skillMD)
{
    return awaited([&](Done done) { runSaveSelectedSkill(skillMD, std::move(done)); });
}

void AppModel::saveSelectedSkill(const QString &skillMD, const QJSValue &done)
{
    runSaveSelectedSkill(skillMD, jsDone(done));
}

void AppModel::synchronizeSelectedSkill()
{
    if (!m_selectedSkill)
        return;
    const QUuid id = m_selectedSkill->manifest.id;
    begin();
    // Passes an empty done: the result is seen in the detail, the overview and the messages.
    runDetailOperation(callService([this, id] { return m_service->synchronize(id); }), id, QStringLiteral("À JOUR"),
                       {}, [this](const SkillDetail &detail) { storeDetailIfSelected(detail); });
}

// --- Categories --------------------------------------------------------------------

void AppModel::runCreateCategory(const QString &name, const QString &colorHex, Done done)
{
    begin();
    // Capturing by reference works because callService() runs the lambda before it returns; the
    // handlers that run later must capture by value.
    runOverviewOperation(callService([&] { return m_service->createCategory(name, colorHex); }), AfterFailure::show,
                         QStringLiteral("CATÉGORIE CRÉÉE"), std::move(done));
}

QFuture<bool> AppModel::createCategory(const QString &name, const QString &colorHex)
{
    return awaited([&](Done done) { runCreateCategory(name, colorHex, std::move(done)); });
}

void AppModel::createCategory(const QString &name, const QString &colorHex, const QJSValue &done)
{
    runCreateCategory(name, colorHex, jsDone(done));
}

void AppModel::runUpdateCategory(const QString &id, const QString &name, const QString &colorHex, Done done)
{
    begin();
    runOverviewOperation(callService([&] { return m_service->updateCategory(id, name, colorHex); }),
                         AfterFailure::show, QStringLiteral("CATÉGORIE MODIFIÉE"), std::move(done));
}

QFuture<bool> AppModel::updateCategory(const QString &id, const QString &name, const QString &colorHex)
{
    return awaited([&](Done done) { runUpdateCategory(id, name, colorHex, std::move(done)); });
}

void AppModel::updateCategory(const QString &id, const QString &name, const QString &colorHex, const QJSValue &done)
{
    runUpdateCategory(id, name, colorHex, jsDone(done));
}

void AppModel::runDeleteCategory(const QString &id, Done done)
{
    begin();
    // Skills moved before a failure stay moved: a failure shows them too.
    runOverviewOperation(
        callService([this, id] { return m_service->deleteCategory(id); }), AfterFailure::refresh,
        QStringLiteral("CATÉGORIE SUPPRIMÉE"), std::move(done),
        [this, id] {
            // A filter on the deleted category would otherwise go on hiding the skills that were
            // moved out of it.
            if (m_selectedCategory && TextRules::canonicallyEqual(*m_selectedCategory, id))
                setSelectedCategory(std::nullopt);
            // The open skill may have changed category, so its detail is loaded again before the
            // confirmation.
            return m_selectedSkillID;
        },
        // The open skill may be among those already moved to "other".
        [this] { return m_selectedSkillID; });
}

QFuture<bool> AppModel::deleteCategory(const QString &id)
{
    return awaited([&](Done done) { runDeleteCategory(id, std::move(done)); });
}

void AppModel::deleteCategory(const QString &id, const QJSValue &done)
{
    runDeleteCategory(id, jsDone(done));
}

void AppModel::assignSkills(const QSet<QUuid> &ids, const QString &to)
{
    if (ids.isEmpty())
        return;
    begin();
    // One skill gives "CATÉGORIE MODIFIÉE", three give "3 DÉPLACÉES".
    const QString confirmation = ids.size() == 1 ? QStringLiteral("CATÉGORIE MODIFIÉE") : countedText(ids.size());
    // Names the open skill only if it is in the batch; otherwise no detail needs loading. Serves
    // success and failure alike, and reads the selection when the answer arrives.
    const AfterStore openSkillIfMoved = [this, ids]() -> std::optional<QUuid> {
        if (m_selectedSkillID && ids.contains(*m_selectedSkillID))
            return m_selectedSkillID;
        return std::nullopt;
    };
    // A part-way failure may have moved the open skill too.
    runOverviewOperation(callService([this, ids, to] { return m_service->assignSkills(ids, to); }),
                         AfterFailure::refresh, confirmation, {}, openSkillIfMoved, openSkillIfMoved);
}

void AppModel::assignSkills(const QStringList &ids, const QString &to)
{
    if (const auto set = viewIDs(ids, "assignSkills"))
        assignSkills(*set, to);
}

// --- Trash --------------------------------------------------------------------------

void AppModel::moveSelectedSkillToTrash()
{
    // Goes by the selected ID and not by the detail, so it also works while the detail is still
    // loading.
    if (!m_selectedSkillID)
        return;
    const QUuid id = *m_selectedSkillID;
    begin();
    runOverviewOperation(callService([this, id] { return m_service->moveToTrash(id); }), AfterFailure::show,
                         QStringLiteral("CORBEILLE"), {}, [this, id] {
                             // Another skill opened meanwhile stays open.
                             if (m_selectedSkillID && *m_selectedSkillID == id)
                                 closeSelectedSkill();
                             return std::optional<QUuid>();
                         });
}

void AppModel::moveSkillsToTrash(const QSet<QUuid> &ids)
{
    if (ids.isEmpty())
        return;
    begin();
    const QString confirmation = ids.size() == 1 ? QStringLiteral("CORBEILLE") : countedText(ids.size());
    // A batch may fail after some skills were moved, so the overview is reloaded before the error
    // is shown. The single move above shows its error directly.
    runOverviewOperation(callService([this, ids] { return m_service->moveToTrash(ids); }), AfterFailure::refresh,
                         confirmation, {}, [this, ids] {
                             if (m_selectedSkillID && ids.contains(*m_selectedSkillID))
                                 closeSelectedSkill();
                             return std::optional<QUuid>();
                         });
}

void AppModel::moveSkillsToTrash(const QStringList &ids)
{
    if (const auto set = viewIDs(ids, "moveSkillsToTrash"))
        moveSkillsToTrash(*set);
}

void AppModel::restore(const QUuid &id)
{
    begin();
    // After a partial sync the overview is reloaded before the error appears; for other errors it
    // is left as it is.
    runOverviewOperation(callService([this, id] { return m_service->restore(id); }),
                         AfterFailure::refreshAfterPartialSync, QStringLiteral("RESTAURÉE"));
}

void AppModel::restore(const QString &id)
{
    if (const auto uuid = viewID(id, "restore"))
        restore(*uuid);
}

void AppModel::deletePermanently(const QUuid &id)
{
    begin();
    runOverviewOperation(callService([this, id] { return m_service->deletePermanently(id); }), AfterFailure::show,
                         QStringLiteral("SUPPRIMÉE"));
}

void AppModel::deletePermanently(const QString &id)
{
    if (const auto uuid = viewID(id, "deletePermanently"))
        deletePermanently(*uuid);
}

void AppModel::emptyTrash()
{
    // With nothing in the trash no call is made, so neither the working flag nor a confirmation
    // appears.
    if (!m_overview || m_overview->trashedSkills.isEmpty())
        return;
    begin();
    runOverviewOperation(callService([this] { return m_service->emptyTrash(); }), AfterFailure::refresh,
                         QStringLiteral("CORBEILLE VIDÉE"));
}

void AppModel::clearError()
{
    setErrorMessage(std::nullopt);
}

void AppModel::clearNotice()
{
    setNoticeMessage(std::nullopt);
}

// --- Queries --------------------------------------------------------------------------

const QList<SkillSummary> &AppModel::filteredSkills() const
{
    // The list is built on the first read after a change and kept until filterInputsChanged(). The
    // returned reference is valid no longer than that.
    if (m_filteredCache)
        return *m_filteredCache;
    QList<SkillSummary> result;
    if (m_overview) {
        const QString query = TextRules::trimmed(m_searchText);
        // A search text of spaces alone is trimmed to nothing and filters nothing out.
        const QString foldedQuery = query.isEmpty() ? QString() : TextRules::folded(query);
        if (!foldedQuery.isEmpty() && !m_foldedKeys)
            m_foldedKeys = foldedSearchKeys(m_overview->skills);
        std::vector<qsizetype> kept;
        kept.reserve(size_t(m_overview->skills.size()));
        for (qsizetype i = 0; i < m_overview->skills.size(); ++i) {
            const SkillSummary &skill = m_overview->skills.at(i);
            if (!foldedQuery.isEmpty()) {
                const QStringList &fields = m_foldedKeys->at(i);
                // The whole query must occur within one field. With the name "foo" and the slug
                // "bar", the query "foo bar" finds nothing, unless another field holds it.
                const bool found = std::any_of(fields.cbegin(), fields.cend(), [&](const QString &field) {
                    return field.contains(foldedQuery);
                });
                if (!found)
                    continue;
            }
            // The filters add up: a skill must pass the search, the category and the maturity.
            // Category case is ignored here, unlike in skillCount(), which looks up the exact
            // text.
            if (m_selectedCategory && !TextRules::caseInsensitiveEqual(skill.category, *m_selectedCategory))
                continue;
            if (m_selectedMaturity && skill.maturity != *m_selectedMaturity)
                continue;
            kept.push_back(i);
        }
        // A filter that keeps every skill answers the overview's own list
        // (shared, and the library order knows it): no copy.
        if (qsizetype(kept.size()) == m_overview->skills.size()) {
            result = m_overview->skills;
        } else {
            result.reserve(qsizetype(kept.size()));
            // Positions were collected in rising order, so the result keeps the order of the
            // overview.
            for (const qsizetype i : kept)
                result.append(m_overview->skills.at(i));
        }
    }
    m_filteredCache = std::move(result);
    return *m_filteredCache;
}

// Looks at all the active skills, whatever the search and filters are. The cache depends on the
// overview alone, and so setOverview() is where it is dropped.
const QList<SkillSummary> &AppModel::needsAttention() const
{
    if (m_needsAttentionCache)
        return *m_needsAttentionCache;
    QList<SkillSummary> result;
    if (m_overview) {
        for (const SkillSummary &skill : m_overview->skills) {
            if (skill.syncState == SyncState::drifted || skill.syncState == SyncState::missing
                || skill.syncState == SyncState::failed)
                result.append(skill);
        }
    }
    m_needsAttentionCache = std::move(result);
    return *m_needsAttentionCache;
}

bool AppModel::canCommitImport() const
{
    // Depends on the plan and on the working flag. Whatever changes one of them must call
    // notifyCanCommitImport(), as setImportPlan() and setWorking() do.
    return m_importPlan && m_importPlan->isReadyToCommit() && !m_isWorking;
}

const QList<SkillCategory> &AppModel::categoryList() const
{
    // Before the first overview arrives the views get the default categories, not an empty list.
    return m_overview ? m_overview->categories : SkillCategory::defaults();
}

// Always answers with a category: the one with this exact ID, else the "other" of the current
// list, else the built-in one. A skill whose category has vanished can thus still be drawn.
SkillCategory AppModel::category(const QString &id) const
{
    const QList<SkillCategory> &list = categoryList();
    for (const SkillCategory &category : list) {
        if (category.id == id)
            return category;
    }
    for (const SkillCategory &category : list) {
        if (category.id == QLatin1String("other"))
            return category;
    }
    // The built-in "other", the last of the defaults.
    return SkillCategory::defaults().constLast();
}

int AppModel::skillCount(const QString &categoryID) const
{
    // Counts come from the whole overview, so a search or filter does not change them. A category
    // without skills has no entry and gives 0.
    return m_skillCounts.value(categoryID, 0);
}

QList<QStringList> AppModel::foldedSearchKeys(const QList<SkillSummary> &skills)
{
    // Folding is pure, so large overviews fold in slices on the pool's threads.
    constexpr qsizetype slice = 512;
    // Sized before the work starts, so that the slices only fill existing entries.
    QList<QStringList> keys(skills.size());
    // Taken once, before the threads start: asking the list for write access from several threads
    // could make it detach. Each index is written by one slice, so no lock is needed.
    QStringList *out = keys.data();
    QList<qsizetype> starts;
    // 1300 skills give the starts 0, 512 and 1024, and the last slice ends at 1300.
    for (qsizetype start = 0; start < skills.size(); start += slice)
        starts.append(start);
    auto foldSlice = [&](qsizetype start) {
        const qsizetype end = std::min(skills.size(), start + slice);
        for (qsizetype i = start; i < end; ++i) {
            const SkillSummary &skill = skills.at(i);
            QStringList fields{TextRules::folded(skill.displayName), TextRules::folded(skill.slug),
                               TextRules::folded(skill.summary), TextRules::folded(skill.category)};
            for (const QString &tag : skill.tags)
                fields.append(TextRules::folded(tag));
            out[i] = std::move(fields);
        }
    };
    // A single slice, up to 512 skills, is folded on the calling thread. blockingMap() returns
    // when all slices are done, so the references captured above stay valid throughout.
    if (starts.size() > 1)
        QtConcurrent::blockingMap(starts, foldSlice);
    else if (!starts.isEmpty())
        foldSlice(starts.constFirst());
    return keys;
}

// --- Stores (the observation rule) ------------------------------------------------

void AppModel::setPhase(const Phase &phase)
{
    if (m_phase == phase)
        return;
    // As in the other setters, the value is stored before the signal, so a slot that reads the
    // property gets the new one.
    m_phase = phase;
    emit phaseChanged();
}

void AppModel::setOnboardingStep(OnboardingStep step)
{
    if (m_onboardingStep == step)
        return;
    m_onboardingStep = step;
    emit onboardingStepChanged();
}

void AppModel::setOverview(const std::optional<WorkspaceOverview> &overview)
{
    if (m_overview == overview)
        return;
    // A copy, since needsAttention() returns a reference into the cache that is reset two lines
    // further down.
    const QList<SkillSummary> attentionBefore = needsAttention();
    m_overview = overview;
    m_needsAttentionCache.reset();
    // The search keys, the per-category counts and the library order are made
    // once per overview, so that no keystroke and no count read pays for
    // them: with the answer when it brought them (the same skills, shared),
    // else here.
    m_foldedKeys.reset();
    m_skillCounts.clear();
    m_libraryOrder.reset();
    if (m_overview) {
        // Comparing the data pointers shows at once whether both lists are the same shared one,
        // without comparing skills. An overview from elsewhere takes the other branch even if its
        // skills are equal. The categories are compared too, because the order was built from
        // them.
        if (m_arriving && m_arriving->overview.skills.constData() == m_overview->skills.constData()
            && m_arriving->overview.categories == m_overview->categories) {
            m_foldedKeys = m_arriving->foldedKeys;
            m_skillCounts = m_arriving->skillCounts;
            m_libraryOrder = m_arriving->order;
        } else {
            m_foldedKeys = foldedSearchKeys(m_overview->skills);
            for (const SkillSummary &skill : m_overview->skills)
                ++m_skillCounts[skill.category];
        }
    }
    // Emitted when the keys, counts and order are already in place, so that slots do not see the
    // new overview with the old derived values.
    emit overviewChanged();
    filterInputsChanged();
    // Many overview changes leave this list as it was; comparing spares its views an update.
    if (needsAttention() != attentionBefore)
        emit needsAttentionChanged();
}

void AppModel::setImportPlan(const std::optional<ImportPlan> &plan)
{
    if (m_importPlan == plan)
        return;
    // Read before the plan changes; afterwards the old answer could no longer be worked out.
    const bool before = canCommitImport();
    m_importPlan = plan;
    emit importPlanChanged();
    notifyCanCommitImport(before);
}

void AppModel::setSelectedDestination(std::optional<Destination> destination)
{
    if (m_selectedDestination == destination)
        return;
    m_selectedDestination = destination;
    emit selectedDestinationChanged();
}

void AppModel::setSelectedSkillID(const std::optional<QUuid> &id)
{
    if (m_selectedSkillID == id)
        return;
    m_selectedSkillID = id;
    emit selectedSkillIDChanged();
}

void AppModel::setSelectedSkill(const std::optional<SkillDetail> &detail)
{
    if (m_selectedSkill == detail)
        return;
    m_selectedSkill = detail;
    emit selectedSkillChanged();
}

void AppModel::setSearchText(const QString &text)
{
    // A text that is canonically equal to the present one is no change: the earlier spelling stays
    // and the filter is not run again.
    if (TextRules::canonicallyEqual(m_searchText, text))
        return;
    m_searchText = text;
    emit searchTextChanged();
    filterInputsChanged();
}

void AppModel::setSelectedCategory(const std::optional<QString> &category)
{
    if (sameText(m_selectedCategory, category))
        return;
    m_selectedCategory = category;
    emit selectedCategoryChanged();
    filterInputsChanged();
}

void AppModel::setSelectedMaturity(std::optional<Maturity> maturity)
{
    if (m_selectedMaturity == maturity)
        return;
    m_selectedMaturity = maturity;
    emit selectedMaturityChanged();
    filterInputsChanged();
}

void AppModel::setWorking(bool working)
{
    if (m_isWorking == working)
        return;
    const bool before = canCommitImport();
    m_isWorking = working;
    emit isWorkingChanged();
    notifyCanCommitImport(before);
}

void AppModel::setDetailLoading(bool loading)
{
    if (m_isDetailLoading == loading)
        return;
    m_isDetailLoading = loading;
    emit isDetailLoadingChanged();
}

void AppModel::setNoticeMessage(const std::optional<QString> &message)
{
    if (sameText(m_noticeMessage, message))
        return;
    m_noticeMessage = message;
    emit noticeMessageChanged();
}

void AppModel::setErrorMessage(const std::optional<QString> &message)
{
    if (sameText(m_errorMessage, message))
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void AppModel::setTransientMessage(const std::optional<QString> &message)
{
    // The same confirmation twice in a row gives one signal, unless the message was cleared in
    // between, which a view can do through setTransientMessageValue().
    if (sameText(m_transientMessage, message))
        return;
    m_transientMessage = message;
    emit transientMessageChanged();
}

void AppModel::filterInputsChanged()
{
    // The cache goes before the signal, because a slot may read filteredSkills() at once and would
    // otherwise get the old list.
    m_filteredCache.reset();
    emit filteredSkillsChanged();
}

void AppModel::notifyCanCommitImport(bool before)
{
    // Emits only if the answer really changed: setting the working flag while there is no plan,
    // for example, stays silent.
    if (canCommitImport() != before)
        emit canCommitImportChanged();
}

// --- QML-facing forms -------------------------------------------------------------

QString AppModel::phaseName() const
{
    switch (m_phase.kind) {
    case PhaseKind::launching:
        return QStringLiteral("launching");
    case PhaseKind::onboarding:
        return QStringLiteral("onboarding");
    case PhaseKind::ready:
        return QStringLiteral("ready");
    case PhaseKind::failed:
        return QStringLiteral("failed");
    }
    return {};
}

QVariant AppModel::overviewValue() const
{
    return m_overview ? QVariant::fromValue(*m_overview) : QVariant();
}

QVariantList AppModel::skillsValue() const
{
    return m_overview ? variantList(m_overview->skills) : QVariantList();
}

QVariantList AppModel::trashedSkillsValue() const
{
    return m_overview ? variantList(m_overview->trashedSkills) : QVariantList();
}

int AppModel::activeSkillCount() const
{
    return m_overview ? static_cast<int>(m_overview->skills.size()) : 0;
}

int AppModel::trashedSkillCount() const
{
    return m_overview ? static_cast<int>(m_overview->trashedSkills.size()) : 0;
}

QVariantList AppModel::categoriesValue() const
{
    // Goes through categoryList(), so QML too sees the default categories while there is no
    // overview.
    return variantList(categoryList());
}

QVariant AppModel::importPlanValue() const
{
    return m_importPlan ? QVariant::fromValue(*m_importPlan) : QVariant();
}

QVariantList AppModel::importCandidatesValue() const
{
    return m_importPlan ? variantList(m_importPlan->candidates) : QVariantList();
}

QVariantList AppModel::importCollisionsValue() const
{
    return m_importPlan ? variantList(m_importPlan->collisions) : QVariantList();
}

QVariantList AppModel::importBlockedValue() const
{
    return m_importPlan ? variantList(m_importPlan->blocked) : QVariantList();
}

QVariant AppModel::selectedDestinationValue() const
{
    return m_selectedDestination ? QVariant(rawValue(*m_selectedDestination)) : QVariant();
}

void AppModel::setSelectedDestinationValue(const QVariant &value)
{
    // An unknown name ends as no destination, just as an absent value does.
    setSelectedDestination(isAbsent(value) ? std::nullopt : destination(value.toString()));
}

QVariant AppModel::selectedSkillIDValue() const
{
    return m_selectedSkillID ? QVariant(uuidText(*m_selectedSkillID)) : QVariant();
}

QVariant AppModel::selectedSkillValue() const
{
    return m_selectedSkill ? QVariant::fromValue(*m_selectedSkill) : QVariant();
}

QString AppModel::selectedSkillDetailID() const
{
    // The ID of the detail actually held. While another skill is loading, it differs from
    // selectedSkillIDValue(), which already names the new one.
    return m_selectedSkill ? uuidText(m_selectedSkill->manifest.id) : QString();
}

QVariant AppModel::selectedCategoryValue() const
{
    return textValue(m_selectedCategory);
}

void AppModel::setSelectedCategoryValue(const QVariant &value)
{
    // An undefined or null value removes the filter; an empty text does not count as absent and is
    // passed on as a category.
    setSelectedCategory(isAbsent(value) ? std::nullopt : std::optional<QString>(value.toString()));
}

QVariant AppModel::selectedMaturityValue() const
{
    return m_selectedMaturity ? QVariant(toRawValue(*m_selectedMaturity)) : QVariant();
}

void AppModel::setSelectedMaturityValue(const QVariant &value)
{
    // A text that names no maturity removes the filter, as an absent value does.
    setSelectedMaturity(isAbsent(value) ? std::nullopt : maturityFromRawValue(value.toString()));
}

QVariant AppModel::errorMessageValue() const
{
    return textValue(m_errorMessage);
}

QVariant AppModel::noticeMessageValue() const
{
    return textValue(m_noticeMessage);
}

QVariant AppModel::transientMessageValue() const
{
    return textValue(m_transientMessage);
}

void AppModel::setTransientMessageValue(const QVariant &value)
{
    setTransientMessage(isAbsent(value) ? std::nullopt : std::optional<QString>(value.toString()));
}

QVariantList AppModel::filteredSkillsValue() const
{
    // The filtered list is cached, but its variant form is built anew on each read, so a view
    // should not read it once per row.
    return variantList(filteredSkills());
}

QVariantList AppModel::needsAttentionValue() const
{
    return variantList(needsAttention());
}

int AppModel::needsAttentionCount() const
{
    // Counts from the cached list, without building the variants that needsAttentionValue() makes.
    return static_cast<int>(needsAttention().size());
}

} // namespace oruven
