#pragma once

#include "SkillDraftTracker.h"
#include "SkillFileTreeModel.h"

#include "ORUVENCore/Domain/WorkspaceModels.h"

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace oruven {

class AppModel;

// The view state and rules of one skill editor: the open skill as last
// loaded or saved, the selected file, the draft's saved-or-modified state and
// character count, and the actions the header offers.
//
// One controller serves one skill: a detail of another skill is ignored (the
// shell makes a new editor for it).
class SkillEditorController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(oruven::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    // The SkillDetail to show.
    Q_PROPERTY(QVariant detail READ detailValue WRITE setDetail NOTIFY detailChanged)
    Q_PROPERTY(bool hasDetail READ hasDetail NOTIFY detailChanged)
    Q_PROPERTY(QString skillID READ skillID NOTIFY detailChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY detailChanged)
    Q_PROPERTY(QString savedText READ savedText NOTIFY detailChanged)
    Q_PROPERTY(QString revisionText READ revisionText NOTIFY detailChanged)
    Q_PROPERTY(QString maturityLabel READ maturityLabel NOTIFY detailChanged)
    Q_PROPERTY(QString maturityTone READ maturityTone NOTIFY detailChanged)
    Q_PROPERTY(QString syncCaption READ syncCaption NOTIFY detailChanged)
    // The ORUVENColors member of the sync state's colour.
    Q_PROPERTY(QString syncColorName READ syncColorName NOTIFY detailChanged)
    Q_PROPERTY(QString trashTitle READ trashTitle NOTIFY detailChanged)
    Q_PROPERTY(QString fileCountText READ fileCountText NOTIFY detailChanged)

    // The current category (the model's fallback for an unknown id).
    Q_PROPERTY(QString categoryID READ categoryID NOTIFY categoryChanged)
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY categoryChanged)
    Q_PROPERTY(QString categoryColorHex READ categoryColorHex NOTIFY categoryChanged)
    Q_PROPERTY(QString categoryAccessibleName READ categoryAccessibleName NOTIFY categoryChanged)
    // [{id, name, isCurrent}] of the category list, in its order.
    Q_PROPERTY(QVariantList categoryChoices READ categoryChoices NOTIFY categoryChanged)

    Q_PROPERTY(oruven::SkillFileTreeModel *fileTree READ fileTree CONSTANT)
    // A relative path, or undefined for no selection.
    Q_PROPERTY(QVariant selectedFile READ selectedFileValue WRITE setSelectedFileValue NOTIFY paneChanged)
    Q_PROPERTY(bool showsTextEditor READ showsTextEditor NOTIFY paneChanged)
    Q_PROPERTY(QString paneTitle READ paneTitle NOTIFY paneChanged)
    Q_PROPERTY(QString paneMessage READ paneMessage NOTIFY paneChanged)
    Q_PROPERTY(QString paneSymbol READ paneSymbol NOTIFY paneChanged)

    // The text document of the SKILL.md editor, which holds the draft.
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(bool isModified READ isModified NOTIFY draftChanged)
    Q_PROPERTY(int characterCount READ characterCount NOTIFY draftChanged)
    Q_PROPERTY(QString characterCountText READ characterCountText NOTIFY draftChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY actionsChanged)
    Q_PROPERTY(bool canSynchronize READ canSynchronize NOTIFY actionsChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY actionsChanged)
    // The system's fixed-pitch font family, for the SKILL.md editor.
    Q_PROPERTY(QString fixedFontFamily READ fixedFontFamily CONSTANT)

public:
    explicit SkillEditorController(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    QVariant detailValue() const;
    void setDetail(const QVariant &value);
    void setDetail(const SkillDetail &detail);
    bool hasDetail() const { return m_detail.has_value(); }
    QString skillID() const;
    QString displayName() const;
    QString savedText() const;
    QString revisionText() const;
    QString maturityLabel() const;
    QString maturityTone() const;
    QString syncCaption() const;
    QString syncColorName() const;
    QString trashTitle() const;
    QString fileCountText() const;

    QString categoryID() const { return currentCategory().id; }
    QString categoryName() const { return currentCategory().name; }
    QString categoryColorHex() const { return currentCategory().colorHex; }
    QString categoryAccessibleName() const;
    QVariantList categoryChoices() const;

    SkillFileTreeModel *fileTree() { return &m_fileTree; }
    std::optional<QString> selectedFile() const { return m_selectedFile; }
    void setSelectedFile(const std::optional<QString> &path);
    QVariant selectedFileValue() const;
    void setSelectedFileValue(const QVariant &value);
    bool showsTextEditor() const;
    QString paneTitle() const;
    QString paneMessage() const;
    QString paneSymbol() const;

    QQuickTextDocument *document() const { return m_document; }
    void setDocument(QQuickTextDocument *document);
    SkillDraftTracker &draft() { return m_draft; }
    bool isModified() const { return m_draft.isModified(); }
    int characterCount() const { return static_cast<int>(m_draft.characterCount()); }
    QString characterCountText() const;
    bool isWorking() const;
    bool canSave() const { return !isWorking() && isModified(); }
    bool canSynchronize() const { return !isWorking() && !isModified(); }
    static QString fixedFontFamily();

    // Awaits the model's save of the draft as it is now; saveFinished tells
    // the answer. Does nothing unless canSave.
    Q_INVOKABLE void save();
    Q_INVOKABLE void synchronize();
    // Gives the open skill the category `id`, the current one included.
    Q_INVOKABLE void assignCategory(const QString &id);
    Q_INVOKABLE void moveToTrash();
    // Back to the library: the draft goes with the editor.
    Q_INVOKABLE void close();

signals:
    void modelChanged();
    void detailChanged();
    void categoryChanged();
    void paneChanged();
    void documentChanged();
    void draftChanged();
    void actionsChanged();
    void saveFinished(bool saved);

private:
    SkillCategory currentCategory() const;

    QPointer<AppModel> m_model;
    std::optional<SkillDetail> m_detail;
    SkillFileTreeModel m_fileTree;
    std::optional<QString> m_selectedFile = QStringLiteral("SKILL.md");
    QPointer<QQuickTextDocument> m_document;
    SkillDraftTracker m_draft;
    QMetaObject::Connection m_overviewConnection;
    QMetaObject::Connection m_workingConnection;
};

} // namespace oruven
