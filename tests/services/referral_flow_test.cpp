#include "repositories/auth_repository.h"
#include "screens/screen_fixture.h"
#include "services_support.h"
#include "ui/kit/list_row.h"
#include "ui/kit/text_field.h"
#include "ui/screens/referral/referral_screen.h"

#include <QLineEdit>

using platform::DocumentData;

namespace {

const QString password = QStringLiteral("motdepasse-1");

// One installation's window, opened on the referral page.
struct ReferralWindow {
    explicit ReferralWindow(test::Device& device)
        : root(*device.providers)
    {
        root.resize(1280, 820);
        root.show();
        device.providers->router().push(QStringLiteral("/referral"));
        test::TestApp::settle();
    }
    ReferralScreen* page() { return qobject_cast<ReferralScreen*>(root.pages()->currentPage()); }
    ui::TextField* field() { return page()->findChild<ui::TextField*>(); }
    bool shows(const QString& text) { return test::findText(page(), text) != nullptr; }
    QString friendLine(int row)
    {
        for (auto* candidate : page()->findChildren<ui::ListRow*>())
            if (candidate->title() == QStringLiteral("Ami %1").arg(row))
                return candidate->subtitle();
        return {};
    }

    KestralonApp root;
};

UserProfile registerOn(test::Device& device)
{
    return test::runTask(device.providers->authRepository().registerAccount(
        QStringLiteral("Awa Diallo"), test::uniqueEmail(), password, std::nullopt));
}

class ReferralFlow : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT(test::servicesEmulatorsMissing()); }
};

TEST_F(ReferralFlow, AFriendsCodeIsRedeemedAndTheFriendSeesItsProgressFromTheAccountDocument)
{
    test::Device friendDevice;
    registerOn(friendDevice);
    ReferralWindow friendWindow(friendDevice);
    // The code the back-end made reaches the page through the account document.
    const QString code = test::referralCodeOf(friendDevice);
    EXPECT_TRUE(friendWindow.shows(code));
    EXPECT_EQ(friendWindow.friendLine(1), "En attente");

    test::Device device;
    registerOn(device);
    ReferralWindow window(device);
    ASSERT_NE(window.page(), nullptr);
    test::referralCodeOf(device);

    // A code nobody has: refused with the back-end's message, the field kept.
    // While the back-end answers, the field and the button are disabled and
    // the button shows its progress ring in place of its label.
    window.field()->lineEdit()->setFocus();
    QTest::keyClicks(window.field()->lineEdit(), QStringLiteral("ZZZZZZ"));
    QAbstractButton* submit = test::findText<QAbstractButton>(window.page(), "Valider");
    ASSERT_NE(submit, nullptr);
    test::click(submit);
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_FALSE(window.field()->isEnabled());
    EXPECT_TRUE(submit->text().isEmpty());
    ASSERT_TRUE(test::waitUntil([&] { return submit->isEnabled(); }, test::kCloudWait));
    EXPECT_EQ(submit->text(), "Valider");
    EXPECT_EQ(window.field()->errorText(), QStringLiteral("Ce code de parrainage n’existe pas."));
    EXPECT_EQ(window.field()->text(), "ZZZZZZ");

    // The friend's code, typed with blanks around it and sent with Return.
    window.field()->setText(QString());
    QTest::keyClicks(window.field()->lineEdit(), QStringLiteral("  ") + code + QStringLiteral(" "));
    QTest::keyClick(window.field()->lineEdit(), Qt::Key_Return);
    // The reply empties the field and gives the button back. The account
    // document, which the back-end updates before it replies, may replace the
    // form earlier: the "referred" view alone does not say the reply came.
    ASSERT_TRUE(test::waitUntil([&] { return submit->isEnabled() && window.field()->text().isEmpty(); },
                                test::kCloudWait))
        << window.field()->text().toStdString() << " | " << window.field()->errorText().toStdString();
    EXPECT_TRUE(window.field()->errorText().isEmpty());
    // The account document then marks the account as referred.
    EXPECT_TRUE(
        test::waitUntil([&] { return window.shows("Vous avez été parrainé par un ami"); }, test::kCloudWait));
    EXPECT_FALSE(window.field()->isVisibleTo(window.page()));

    // The friend's page follows its account document: one friend pending...
    EXPECT_TRUE(test::waitUntil(
        [&] { return friendWindow.friendLine(1) == "Compte lié, vérification en cours"; }, test::kCloudWait));
    EXPECT_TRUE(friendWindow.shows(QStringLiteral("1 ami en cours de vérification (jusqu'à 21 jours après "
                                                  "inscription, pour éviter les abus).")));
    EXPECT_EQ(friendWindow.friendLine(2), "En attente");

    // ...then qualified, once the back-end says so.
    test::Device backOffice;
    const QString path = QStringLiteral("account/") + *friendDevice.uid();
    test::runTask(backOffice.cloud.firestore->update(
        path, DocumentData{{QStringLiteral("referral_qualified_count"), 1},
                           {QStringLiteral("referral_pending_count"), 0}}));
    EXPECT_TRUE(test::waitUntil([&] { return friendWindow.friendLine(1) == "Qualifié"; }, test::kCloudWait));
    EXPECT_FALSE(friendWindow.shows(QStringLiteral("1 ami en cours de vérification (jusqu'à 21 jours après "
                                                   "inscription, pour éviter les abus).")));

    // A second code on the same account: the back-end refuses it.
    EXPECT_EQ(test::runTask(device.notifier().redeemReferralCode(code)),
              QStringLiteral("Un code de parrainage a déjà été utilisé."));
}

} // namespace
