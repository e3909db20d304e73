/*
 * Holds what is typed in the sheet and leaves the slug, validity and request rules to
 * SkillAuthoring. Validity, hint and request are computed from the fields on each read, so no
 * cached copy can go stale. The form's property setters ignore an unchanged value and otherwise
 * emit formChanged, which the form properties share. Once the model is set, appear settles the
 * category, and create answers later through creationFinished.
 */
#include "CreateSkillForm.h"

#include "SkillAuthoringRules.h"

#include "ORUVENApp/App/AppModel.h"

#include <QFuture>

namespace oruven {

CreateSkillForm::CreateSkillForm(QObject *parent)
    : QObject(parent)
{
}

void CreateSkillForm::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    // The old model goes first, otherwise its category changes would still be announced here after
    // the switch.
    disconnect(m_overviewConnection);
    m_model = model;
    if (model)
        m_overviewConnection = connect(model, &AppModel::overviewChanged, this, &CreateSkillForm::categoriesChanged);
    emit modelChanged();
    emit categoriesChanged();
}

void CreateSkillForm::setDisplayName(const QString &name)
{
    if (m_displayName == name)
        return;
    m_displayName = name;
    if (!m_didEditSlug)
        m_slug = SkillAuthoring::proposedSlug(name);
    emit formChanged();
}

void CreateSkillForm::editSlug(const QString &slug)
{
    // There is no equality test here: writing back the very text that was proposed also ends the
    // proposals.
    m_didEditSlug = true;
    m_slug = slug;
    emit formChanged();
}

void CreateSkillForm::setSummary(const QString &summary)
{
    if (m_summary == summary)
        return;
    m_summary = summary;
    emit formChanged();
}

void CreateSkillForm::setCategory(const QString &category)
{
    if (m_category == category)
        return;
    m_category = category;
    emit formChanged();
}

QString CreateSkillForm::maturity() const
{
    return toRawValue(m_maturity);
}

void CreateSkillForm::setMaturity(const QString &rawValue)
{
    const std::optional<Maturity> maturity = maturityFromRawValue(rawValue);
    // An unknown raw value leaves the maturity as it was and emits nothing.
    if (!maturity || *maturity == m_maturity)
        return;
    m_maturity = *maturity;
    emit formChanged();
}

void CreateSkillForm::setTags(const QString &tags)
{
    if (m_tags == tags)
        return;
    m_tags = tags;
    emit formChanged();
}

bool CreateSkillForm::isValid() const
{
    return SkillAuthoring::checkForm(m_displayName, m_slug).isValid;
}

QString CreateSkillForm::validationHint() const
{
    return SkillAuthoring::checkForm(m_displayName, m_slug).hint;
}

QVariantList CreateSkillForm::maturityChoices() const
{
    QVariantList list;
    for (const SkillAuthoring::MaturityChoice &choice : SkillAuthoring::sheetMaturityChoices())
        list.append(QVariantMap{{QStringLiteral("value"), toRawValue(choice.maturity)},
                                {QStringLiteral("label"), choice.label}});
    return list;
}

QVariantList CreateSkillForm::categoryChoices() const
{
    const QList<SkillCategory> &categories = m_model ? m_model->categoryList() : SkillCategory::defaults();
    QVariantList list;
    list.reserve(categories.size());
    for (const SkillCategory &category : categories)
        list.append(QVariantMap{{QStringLiteral("value"), category.id}, {QStringLiteral("label"), category.name}});
    return list;
}

void CreateSkillForm::appear()
{
    const QList<SkillCategory> &categories = m_model ? m_model->categoryList() : SkillCategory::defaults();
    // Passing through setCategory means formChanged is emitted only when the category really gives
    // way.
    setCategory(SkillAuthoring::initialCategory(m_category, categories));
}

CreateSkillRequest CreateSkillForm::request() const
{
    return SkillAuthoring::creationRequest(m_displayName, m_slug, m_summary, m_category, m_tags, m_maturity);
}

void CreateSkillForm::create()
{
    // Without a model nothing is sent and creationFinished is not emitted.
    if (!m_model)
        return;
    // Passing this as the context runs the continuation in the form's thread, and drops it if the
    // form is destroyed before the answer comes.
    m_model->createSkill(request()).then(this, [this](bool created) { emit creationFinished(created); });
}

} // namespace oruven
