/*
 * Tests the link between a list and the model it shows: ListModelBinding refills the rows when a
 * model is set and whenever that model emits the chosen signal, and reports a count change only if
 * the number of rows differs afterwards. The fixture hands it three callbacks that note each
 * refill, return rowCount and count the reports. The tests trigger changes by emitting the model's
 * signals directly, then read refills and countChanges.
 */
#include "ModelTestSupport.h"

#include "ORUVENApp/Features/ListPage/ListModelBinding.h"

#include <QObject>

#include <memory>

using namespace oruven;
using namespace oruven::testing;

class ListModelBindingTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        binding = std::make_unique<ListModelBinding>(
            &owner, &AppModel::overviewChanged,
            ListModelBinding::Rows{[this](const AppModel *m) {
                                       // A null entry is a refill without a model, which leaves no
                                       // rows.
                                       refills.append(m);
                                       rowCount = m ? rowsPerModel : 0;
                                   },
                                   [this] { return rowCount; }, [this] { ++countChanges; }});
    }
    void TearDown() override
    {
        // The binding ends before the models it follows, and the base fixture's own clean-up comes
        // last.
        binding.reset();
        other.reset();
        ModelFixture::TearDown();
    }

    std::shared_ptr<AppModel> makeOther()
    {
        return AppModel::make(service, QStringLiteral("/work/space"), QStringLiteral("/home/u/.claude/skills"),
                              QStringLiteral("/home/u/.codex/skills"), defaults);
    }

    QObject owner;
    QList<const AppModel *> refills;
    int rowCount = 0;
    int countChanges = 0;
    // Rows the next refill will produce; raising it makes the count change at the following
    // signal.
    int rowsPerModel = 1;
    std::shared_ptr<AppModel> other;
    std::unique_ptr<ListModelBinding> binding;
};

TEST_F(ListModelBindingTest, SettingAModelRefillsAtOnceAndOnEachOfItsChanges)
{
    EXPECT_TRUE(binding->setModel(model.get()));
    EXPECT_EQ(binding->model(), model.get());
    EXPECT_EQ(refills, (QList<const AppModel *>{model.get()}));
    // The first fill takes the count from 0 to 1.
    EXPECT_EQ(countChanges, 1);

    // The same model again does nothing.
    EXPECT_FALSE(binding->setModel(model.get()));
    EXPECT_EQ(refills.size(), 1);

    // A change that keeps the count refills without a count change; one
    // that changes it says so once.
    emit model->overviewChanged();
    EXPECT_EQ(refills.size(), 2);
    EXPECT_EQ(countChanges, 1);
    rowsPerModel = 3;
    emit model->overviewChanged();
    EXPECT_EQ(refills.size(), 3);
    EXPECT_EQ(countChanges, 2);

    // Another of the model's signals is not followed.
    emit model->needsAttentionChanged();
    EXPECT_EQ(refills.size(), 3);
}

TEST_F(ListModelBindingTest, AReplacedModelIsNoLongerFollowed)
{
    other = makeOther();
    binding->setModel(model.get());
    EXPECT_TRUE(binding->setModel(other.get()));
    refills.clear();

    emit model->overviewChanged();
    EXPECT_TRUE(refills.isEmpty());
    emit other->overviewChanged();
    EXPECT_EQ(refills, (QList<const AppModel *>{other.get()}));

    // No model: no rows, and the old one is not followed either.
    EXPECT_TRUE(binding->setModel(nullptr));
    EXPECT_EQ(refills.last(), nullptr);
    EXPECT_EQ(rowCount, 0);
    // 0 to 1 for the first model, 1 to 1 for the second, 1 to 0 without one: two changes.
    EXPECT_EQ(countChanges, 2);
    refills.clear();
    emit other->overviewChanged();
    EXPECT_TRUE(refills.isEmpty());
}

TEST_F(ListModelBindingTest, AModelThatEndsIsForgottenAndAnEndedBindingFollowsNothing)
{
    other = makeOther();
    binding->setModel(other.get());
    // The binding was given a bare pointer, so releasing this owner ends the model while it is
    // still set.
    other.reset();
    drain();
    EXPECT_EQ(binding->model(), nullptr);
    binding->refresh();
    EXPECT_EQ(refills.last(), nullptr);

    // A binding that ends before its model leaves no connection behind.
    binding->setModel(model.get());
    binding.reset();
    // Drops the refill that setModel() made, so anything found below would come from the ended
    // binding.
    refills.clear();
    emit model->overviewChanged();
    EXPECT_TRUE(refills.isEmpty());
}
