// The body mass index dialog: its inputs from the settings, the weight's step of 5 off the
// grid, the index text, what the graph is told and in which order, and what OK and Escape
// write.
#include <QAccessible>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "ToolTestSupport.h"
#include "framework/Settings.h"
#include "ids/ControlIds.h"
#include "reports/GraphControl.h"
#include "tools/BodyMassDlg.h"

namespace kelvora {

using namespace ids;

namespace {

// A graph that notes every property it is given ("GraphData=24.3"), then acts on it.
class RecordingGraph : public GraphControl {
 public:
  using GraphControl::GraphControl;
  // The factory registered for the graph's class: the dialog builds its graph through it, so the
  // test gets a recording graph without touching the dialog's code.
  static QWidget* Make(const ControlTemplate& t, QWidget* parent) {
    return new RecordingGraph(parent, t.initialProperties, (t.style & kStyleBorder) != 0);
  }
  // The value holds one type at a time, so at most one of the three tests sets the text; a value
  // of another type would be noted with nothing after the equals sign. The call is noted whatever
  // the base class then returns.
  bool SetProperty(const QString& name, const PropertyValue& value) override {
    QString text;
    if (const auto* number = std::get_if<int>(&value)) text = QString::number(*number);
    // Printed with six significant digits, as QString::number does for the index in the expected
    // lists, so both texts agree.
    if (const auto* number = std::get_if<double>(&value))
      text = QString::number(static_cast<float>(*number));
    if (const auto* string = std::get_if<QString>(&value)) text = *string;
    calls << name + "=" + text;
    return GraphControl::SetProperty(name, value);
  }
  // Static because the dialog makes the graph itself and sends its first properties before a test
  // can ask for it. All graphs share the list, so it has to be cleared before the calls of
  // interest.
  static inline QStringList calls;
};

// The calls of one refresh: Refresh({"24.3", "27.8"}) gives DataReset=1, GraphData=24.3,
// GraphData=27.8, DrawMode=3. The reset comes first because each GraphData adds one value.
QStringList Refresh(const QStringList& values) {
  QStringList calls{"DataReset=1"};
  for (const QString& value : values) calls << "GraphData=" + value;
  return calls << "DrawMode=3";
}

}  // namespace

// Qt Test runs initTestCase once, then init before each test and each data row, so every row
// starts with fresh settings and an empty list of calls.
class BodyMassDlgTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    env_ = std::make_unique<test::ToolEnvironment>();
    // Has to come before the first dialog is made, since the dialog looks its graph's class up
    // while it builds its controls.
    RegisterCustomControl(kGraphClass, RecordingGraph::Make);
  }
  void init() {
    env_->Reset();
    RecordingGraph::calls.clear();
  }

  void opensAtTheSettingsMovedIntoRange_data();
  void opensAtTheSettingsMovedIntoRange();
  void tellsTheGraphInOrder();
  void weightOffTheGridPassesABoundOnce_data();
  void weightOffTheGridPassesABoundOnce();
  void sexChangesOnlyTheComparison();
  void okWritesAllThreeInOrderEscapeNothing();
  void metricUnits();

 private:
  // Casts to GraphControl and not to RecordingGraph, which has no Q_OBJECT of its own for
  // qobject_cast to go by. Null if the control is missing or of another class.
  static GraphControl* Graph(const CBodyMassDlg& dialog) {
    return qobject_cast<GraphControl*>(FindCustomControl(&dialog, kCtlGraphBmi));
  }
  std::unique_ptr<test::ToolEnvironment> env_;
};

// Weight is held to 50 to 400 pounds and height to 48 to 85 inches; a sex other than 0 counts as
// male, as the 7 shows. The index is pounds times about 703.07 over inches squared, in four
// digits: 180 * 703.07 / 4900 = 25.83.
void BodyMassDlgTest::opensAtTheSettingsMovedIntoRange_data() {
  QTest::addColumn<int>("weight");  // -1: nothing stored
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("sex");
  QTest::addColumn<QString>("weightText");
  QTest::addColumn<QString>("heightText");
  QTest::addColumn<bool>("male");
  QTest::addColumn<QString>("bmi");
  // The stored default height, 180, acts as 85 inches.
  QTest::newRow("no settings") << -1 << -1 << -1 << "180"
                               << "7'1\"" << true << "17.52";
  QTest::newRow("180 lb, 70 in") << 180 << 70 << 1 << "180"
                                 << "5'10\"" << true << "25.83";
  QTest::newRow("height 180") << 180 << 180 << 0 << "180"
                              << "7'1\"" << false << "17.52";
  QTest::newRow("lightest, tallest") << 10 << 90 << 7 << "50"
                                     << "7'1\"" << true << "4.866";
  QTest::newRow("heaviest, shortest") << 999 << 0 << 0 << "400"
                                      << "4'0\"" << false << "122.1";
}

void BodyMassDlgTest::opensAtTheSettingsMovedIntoRange() {
  QFETCH(int, weight);
  QFETCH(int, height);
  QFETCH(int, sex);
  // The weight alone decides for all three: a row stores every setting or none.
  if (weight >= 0) {
    WriteSetting(Setting::BmiWeight, weight, env_->profile);
    WriteSetting(Setting::BmiHeight, height, env_->profile);
    WriteSetting(Setting::BmiSex, sex, env_->profile);
  }
  CBodyMassDlg dialog(env_->profile);
  dialog.show();
  QCOMPARE(dialog.windowTitle(), QString("Body Mass Index"));
  QTEST(test::Shown(dialog, kCtlWeightText), "weightText");
  QTEST(test::Shown(dialog, kCtlHeightText), "heightText");
  QTEST(test::IsChecked(dialog, kCtlMale), "male");
  // Exactly one of the two buttons is checked, also for a stored sex that is neither 0 nor 1.
  QCOMPARE(test::IsChecked(dialog, kCtlFemale), !test::IsChecked(dialog, kCtlMale));
  QTEST(test::Shown(dialog, kCtlBmiText), "bmi");
}

void BodyMassDlgTest::tellsTheGraphInOrder() {
  WriteSetting(Setting::BmiWeight, 180, env_->profile);
  WriteSetting(Setting::BmiHeight, 70, env_->profile);
  CBodyMassDlg dialog(env_->profile);
  QVERIFY(test::Open(dialog));
  // The graph gets the index unrounded, so the expected text comes from Bmi() and not from the
  // four digits on show.
  const QString bmi = QString::number(dialog.Bmi());
  QCOMPARE(test::Shown(dialog, kCtlBmiText), QString("25.83"));
  // The values first, then the points' names, then drawn.
  QStringList opening = Refresh({"24.3", "27.8", "31.1", bmi});
  // Opening sends one full refresh and then the names, which need a second DrawMode to appear.
  // Later refreshes send no names.
  opening << "NumPoints=4"
          << "LabelText=Average"
          << "LabelText=Overweight"
          << "LabelText=Obese"
          << "LabelText=You"
          << "LegendText=Average"
          << "LegendText=Overweight"
          << "LegendText=Obese"
          << "LegendText=You"
          << "DrawMode=3";
  QCOMPARE(RecordingGraph::calls, opening);

  GraphControl* graph = Graph(dialog);
  QVERIFY(graph != nullptr);
  QCOMPARE(graph->Title(), QString("Comparison BMI Values"));
  QCOMPARE(graph->Labels(), (std::vector<QString>{"Average", "Overweight", "Obese", "You"}));
  QCOMPARE(graph->Legends(), graph->Labels());
  // The float literals matter: the limits reach the graph as floats widened to double, and 24.3f
  // widened is not equal to the double 24.3.
  QCOMPARE(graph->Values(), (std::vector<double>{24.3f, 27.8f, 31.1f, dialog.Bmi()}));
  // How often a window is painted is up to the platform, so only a lower bound is tested.
  QVERIFY(graph->Drawings() >= 1);

  // Each change of a value refreshes it once.
  RecordingGraph::calls.clear();
  // From 70 to 71 inches: 180 * 703.07 / 5041 = 25.10, shown without its last zero.
  test::Spin(dialog, kCtlSpinHeight, Qt::Key_Up);
  QCOMPARE(RecordingGraph::calls, Refresh({"24.3", "27.8", "31.1", QString::number(dialog.Bmi())}));
  QCOMPARE(test::Shown(dialog, kCtlBmiText), QString("25.1"));
  // At a bound nothing happens.
  WriteSetting(Setting::BmiHeight, 85, env_->profile);
  CBodyMassDlg tallest(env_->profile);
  QVERIFY(test::Open(tallest));
  // Drops the calls made while this second dialog opened; what is left would come from the two
  // presses alone.
  RecordingGraph::calls.clear();
  test::Spin(tallest, kCtlSpinHeight, Qt::Key_Up, 2);
  QCOMPARE(RecordingGraph::calls, QStringList());
}

// A step goes ahead while the value is still inside its bounds, and a value found outside is
// brought back to the bound by the next press. So 52 goes to 47, then to 50, and stays there; 398
// goes to 403, then to 400.
void BodyMassDlgTest::weightOffTheGridPassesABoundOnce_data() {
  QTest::addColumn<int>("stored");
  QTest::addColumn<int>("key");
  QTest::addColumn<QStringList>("weights");  // after each press
  QTest::addColumn<QStringList>("bmis");
  // At 70 inches.
  QTest::newRow("52 down") << 52 << int(Qt::Key_Down) << QStringList{"47", "50", "50"}
                           << QStringList{"6.744", "7.174", "7.174"};
  QTest::newRow("398 up") << 398 << int(Qt::Key_Up) << QStringList{"403", "400", "400"}
                          << QStringList{"57.82", "57.39", "57.39"};
}

void BodyMassDlgTest::weightOffTheGridPassesABoundOnce() {
  QFETCH(int, stored);
  QFETCH(int, key);
  QFETCH(QStringList, weights);
  QFETCH(QStringList, bmis);
  WriteSetting(Setting::BmiWeight, stored, env_->profile);
  WriteSetting(Setting::BmiHeight, 70, env_->profile);
  CBodyMassDlg dialog(env_->profile);
  QVERIFY(test::Open(dialog));
  QCOMPARE(test::Shown(dialog, kCtlWeightText), QString::number(stored));
  for (qsizetype i = 0; i < weights.size(); ++i) {
    test::Spin(dialog, kCtlSpinWeight, Qt::Key(key));
    QCOMPARE(test::Shown(dialog, kCtlWeightText), weights[i]);
    QCOMPARE(test::Shown(dialog, kCtlBmiText), bmis[i]);
    // Text and graph stay in step even for the one weight beyond the bound.
    QCOMPARE(Graph(dialog)->Values().back(), double(dialog.Bmi()));
  }
  dialog.Control<QAbstractButton>(kCtlOk)->click();
  // What is stored is the weight last shown, 50 or 400, and not the one that passed the bound.
  QCOMPARE(int(ReadStoredSetting(Setting::BmiWeight, env_->profile)), weights.back().toInt());
}

// The index does not depend on the sex; only the three limits it is compared with do. Going back
// to male has to bring the first limits back unchanged.
void BodyMassDlgTest::sexChangesOnlyTheComparison() {
  WriteSetting(Setting::BmiWeight, 180, env_->profile);
  WriteSetting(Setting::BmiHeight, 70, env_->profile);
  CBodyMassDlg dialog(env_->profile);
  QVERIFY(test::Open(dialog));
  // Taken before the click, so that the checks below would notice an index that moved with the
  // sex.
  const float bmi = dialog.Bmi();
  RecordingGraph::calls.clear();
  dialog.Control<QRadioButton>(kCtlFemale)->click();
  QCOMPARE(RecordingGraph::calls, Refresh({"23.1", "27.3", "32.3", QString::number(bmi)}));
  QCOMPARE(test::Shown(dialog, kCtlBmiText), QString("25.83"));
  QCOMPARE(Graph(dialog)->Values(), (std::vector<double>{23.1f, 27.3f, 32.3f, bmi}));
  dialog.Control<QRadioButton>(kCtlMale)->click();
  QCOMPARE(Graph(dialog)->Values(), (std::vector<double>{24.3f, 27.8f, 31.1f, bmi}));
  QVERIFY(test::IsChecked(dialog, kCtlMale));
  QVERIFY(!test::IsChecked(dialog, kCtlFemale));
}

// The blocks build on each other: Escape leaves the settings empty, so the second dialog opens at
// the defaults, and the third reads what the second wrote. Each dialog is gone before the next one
// opens.
void BodyMassDlgTest::okWritesAllThreeInOrderEscapeNothing() {
  {
    CBodyMassDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    dialog.Control<QRadioButton>(kCtlFemale)->click();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(env_->SettingsLines(), QStringList());
  }
  {
    CBodyMassDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    dialog.Control<QRadioButton>(kCtlFemale)->click();
    test::Spin(dialog, kCtlSpinWeight, Qt::Key_Down);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // One step down from 180 gives 175. The untouched height is written as the 85 it acts as, not
    // as the stored default 180.
    QCOMPARE(env_->SettingsLines(), QStringList({"[BMI]", "Weight=175", "Height=85", "Sex=0"}));
  }
  {
    // Opened again: female, with the female values.
    CBodyMassDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    QVERIFY(test::IsChecked(dialog, kCtlFemale));
    QCOMPARE(Graph(dialog)->Values(), (std::vector<double>{23.1f, 27.3f, 32.3f, dialog.Bmi()}));
  }
}

// Metric units: kilograms by 1 kg, centimetres by 1 cm, the index of those; OK writes them
// beside the pounds and inches, and they are shown back as given.
void BodyMassDlgTest::metricUnits() {
  // The weight is left unset, so its default of 180 pounds is what gets converted.
  WriteSetting(Setting::Units, 1, env_->profile);
  WriteSetting(Setting::BmiHeight, 70, env_->profile);
  {
    CBodyMassDlg dialog(env_->profile);
    QVERIFY(test::Open(dialog));
    QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("81.6"));
    QCOMPARE(test::Shown(dialog, kCtlWeightUnit), QString("kg"));
    QCOMPARE(test::Shown(dialog, kCtlHeightText), QString("178 cm"));
    // Computed from the rounded values on show, 81.6 / (1.78 * 1.78) = 25.75, which is why it
    // differs from the 25.83 of 180 pounds and 70 inches.
    QCOMPARE(test::Shown(dialog, kCtlBmiText), QString("25.75"));
    QCOMPARE(Graph(dialog)->Values(), (std::vector<double>{24.3f, 27.8f, 31.1f, dialog.Bmi()}));
    test::Spin(dialog, kCtlSpinWeight, Qt::Key_Up, 2);
    test::Spin(dialog, kCtlSpinHeight, Qt::Key_Down);
    QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("83.6"));
    QCOMPARE(test::Shown(dialog, kCtlHeightText), QString("177 cm"));
    // 83.6 / (1.77 * 1.77) = 26.68.
    QCOMPARE(test::Shown(dialog, kCtlBmiText), QString("26.68"));
    // Screen readers are told the value as it is shown.
    QAccessibleInterface* spin =
        QAccessible::queryAccessibleInterface(FindCustomControl(&dialog, kCtlSpinWeight));
    QVERIFY(spin != nullptr && spin->valueInterface() != nullptr);
    QCOMPARE(spin->valueInterface()->currentValue().toDouble(), 83.6);
    QCOMPARE(spin->valueInterface()->maximumValue().toDouble(), 182.0);
    QCOMPARE(spin->valueInterface()->minimumStepSize().toDouble(), 1.0);
    // A value set through the accessibility interface reaches the dialog as a press would: the
    // text follows, and OK stores it below.
    spin->valueInterface()->setCurrentValue(85.6);
    QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("85.6"));
    QTest::keyClick(&dialog, Qt::Key_Return);
  }
  // 85.6 kg is 188.7 pounds, stored as 189, and 177 cm is 69.7 inches, stored as 70. Height stands
  // before Weight because the test stored it first; new keys are added at the end of their
  // section.
  QCOMPARE(env_->SettingsLines(),
           QStringList({"[Units]", "Metric=1", "[BMI]", "Height=70", "Weight=189", "Sex=1",
                        "Weight kg=85.6", "Height cm=177"}));
  CBodyMassDlg dialog(env_->profile);
  QVERIFY(test::Open(dialog));
  // Shows that the metric values are read back themselves: 189 pounds would give 85.7 kg, and 70
  // inches 178 cm.
  QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("85.6"));
  QCOMPARE(test::Shown(dialog, kCtlHeightText), QString("177 cm"));
  // Up to 182 kg and down to 122 cm, the ends of 400 lb and 48 in.
  test::Spin(dialog, kCtlSpinWeight, Qt::Key_Up, 100);
  // The 97th press would make 182.6, so the value is brought to the bound and the presses left
  // over change nothing.
  QCOMPARE(test::Shown(dialog, kCtlWeightText), QString("182.0"));
  test::Spin(dialog, kCtlSpinHeight, Qt::Key_Down, 100);
  QCOMPARE(test::Shown(dialog, kCtlHeightText), QString("122 cm"));
}

}  // namespace kelvora

// QTEST_MAIN creates the application object that widgets need. The moc file has to be included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(kelvora::BodyMassDlgTest)
#include "BodyMassDlgTest.moc"
