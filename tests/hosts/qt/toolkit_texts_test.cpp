// The toolkit's own texts in Chinese: once the application is configured,
// its standard dialogs show Chinese captions and buttons.
#include <QApplication>
#include <QColorDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "qt/start_settings.h"
#include "support.h"

namespace qthost::test {
namespace {

QStringList ButtonTexts(const QWidget& dialog) {
  QStringList texts;
  for (const QPushButton* b : dialog.findChildren<QPushButton*>()) texts << b->text();
  return texts;
}

TEST(ToolkitTexts, TheStandardDialogsSpeakChinese) {
  const QString file = ToolkitTranslationFile();
  ASSERT_TRUE(QFileInfo::exists(file))
      << file.toStdString()
      << " is missing, so every standard dialog speaks English: install the package qt6-translations-l10n"
         " (scripts/setup.sh lists it)";
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  // Configured as the program and each window test configure it.
  ConfigureApplication(*app);
  ConfigureApplication(*app);

  QColorDialog colours;
  const QStringList buttons = ButtonTexts(colours);
  EXPECT_TRUE(buttons.contains(QStringLiteral("确定"))) << buttons.join(u'|').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("取消"))) << buttons.join(u'|').toStdString();
  QStringList labels;
  for (const QLabel* l : colours.findChildren<QLabel*>()) labels << l->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("基本颜色(&B)"))) << labels.join(u'|').toStdString();

  QMessageBox question(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(question.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
  EXPECT_EQ(question.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
  // Already in use: asked again, it adds no second one.
  EXPECT_TRUE(UseChineseToolkitTexts(*app));
  EXPECT_EQ(app->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly).size(), 1);
}

}  // namespace
}  // namespace qthost::test
