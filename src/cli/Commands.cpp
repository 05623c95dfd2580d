/*
 * Looks the first argument up in a table of commands and runs the match with the arguments after
 * it. The commands defined here check their arguments before they write a record or touch a day
 * file, so a usage error leaves nothing half done. Those that read write through a RecordWriter;
 * those that edit hold the day's lock from the read to the save and change the day through a
 * DayModel. The result is an exit status in either case.
 */
#include "cli/Commands.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "base/Catalogue.h"
#include "base/FileError.h"
#include "base/StringTable.h"
#include "cli/Arguments.h"
#include "cli/CommandSupport.h"
#include "cli/DaysCommands.h"
#include "cli/HealthCommands.h"
#include "cli/ImportCommand.h"
#include "cli/RecipeCommands.h"
#include "cli/RecordWriter.h"
#include "cli/ReportCommand.h"
#include "cli/Usage.h"
#include "day/DayArchive.h"
#include "day/DayModel.h"
#include "day/EntryBatch.h"
#include "day/EntryLimit.h"
#include "food/FoodSearch.h"
#include "food/FoodTable.h"
#include "food/Foods.h"
#include "food/PersonalFoodFile.h"
#include "ids/StringIds.h"

// Generated in the build folder from the project's version.
#include <KvtoolVersion.h>

namespace kelvora::cli {
namespace {

constexpr float kDefaultAmount = 1.0f;

// Built-in codes are answered without opening the personal food file; only a code from
// kBuiltInFoodCount up makes Available() read it. Without that file no such code names a food.
bool NamesFood(FoodCode code, PersonalFoods& personal) {
  if (code < kBuiltInFoodCount) return true;
  PersonalFoodFile* file = personal.Available();
  return file != nullptr && file->Names(code);
}

// status is written only when text is no meal, so a caller starts it at kExitOk and returns it as
// soon as the result is empty.
std::optional<int> MealArgument(Io io, std::string_view command, std::string_view text,
                                int& status) {
  const auto meal = ParseMeal(text);
  if (!meal)
    status = UsageError(io, FormatText(Tr("%1: not a meal: %2 (0 to 5 or a meal name)"),
                                       {std::string(command), Quoted(text)}));
  return meal;
}

int Food(Context& context, Args args) {
  if (args.empty()) return UsageError(context.io, Tr("food: give at least one food code"));
  std::vector<FoodCode> codes;
  // The codes are all parsed before the first record is written: "food 12 x" gives the usage error
  // alone, not the record of 12 followed by an error.
  for (const std::string& arg : args) {
    const auto code = ParseFoodCode(arg);
    if (!code)
      return UsageError(context.io,
                        FormatText(Tr("food: not a food code (0 to 65535): %1"), Quoted(arg)));
    codes.push_back(*code);
  }
  const FoodBook& foods = context.personal.Foods();
  RecordWriter writer(context.io.out, OutputFormat::Text);
  for (FoodCode code : codes) {
    std::vector<Cell> cells{TextCell(foods.Text(code))};
    AppendValues(cells, foods.Values(code));
    writer.Write(cells);
  }
  return kExitOk;
}

int Groups(Context& context, Args args) {
  if (!args.empty()) return UsageError(context.io, Tr("groups: takes no arguments"));
  RecordWriter writer(context.io.out, OutputFormat::Text);
  const auto index = FoodGroupIndex();
  for (int group = 0; group < kFoodGroupCount; ++group) {
    const FoodGroup& entry = index[static_cast<std::size_t>(group)];
    writer.Write({NumberCell(group), TextCell(EnglishGroupName(group)), NumberCell(entry.firstCode),
                  NumberCell(entry.count)});
  }
  return kExitOk;
}

int Group(Context& context, Args args) {
  if (args.size() != 1)
    return UsageError(context.io, Tr("group: give one group (0 to 28 or its name)"));
  const auto group = ParseGroup(args[0]);
  if (!group)
    return UsageError(
        context.io,
        FormatText(Tr("group: not a food group: %1 (0 to 28 or its name)"), Quoted(args[0])));
  RecordWriter writer(context.io.out, OutputFormat::Text);
  for (const std::string& line : GroupFoodLines(*group)) writer.Write({TextCell(line)});
  return kExitOk;
}

int Search(Context& context, Args args) {
  if (args.empty()) return UsageError(context.io, Tr("search: give the text to search for"));
  // Several words are searched as one text, as typed into the search box.
  std::string text;
  // "search brown rice" thus looks for "brown rice" with one space, however the words were spaced
  // on the command line.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += ' ';
    text += args[i];
  }
  // One search: the file is read once in parts, not kept as the other commands keep it.
  const std::vector<std::string> lines = SearchFoodsInFile(text, PersonalFoods::Path());
  // Finding nothing is a refusal with a message on the error stream, so a script can tell it from
  // a hit by the exit status and the output stays empty.
  if (lines.empty()) {
    context.io.err << LoadString(ids::kStrNoEntryFound) << '\n';
    return kExitRefused;
  }
  RecordWriter writer(context.io.out, OutputFormat::Text);
  for (const std::string& line : lines) writer.Write({TextCell(line)});
  return kExitOk;
}

int Show(Context& context, Args args) {
  if (args.size() != 1) return UsageError(context.io, Tr("show: give one day file"));
  Meals meals;
  if (!ReadDayOrReport(context.io, args[0], meals)) return kExitFileError;
  const FoodBook& foods = context.personal.Foods();
  RecordWriter writer(context.io.out, OutputFormat::Text);
  for (int m = 0; m < kMealCount; ++m) {
    const CMeal& meal = meals[static_cast<std::size_t>(m)];
    // Empty meals get no heading, so a day without entries writes nothing and still ends with
    // kExitOk.
    if (meal.empty()) continue;
    writer.Write({TextCell(EnglishMealName(m))});
    for (const CFood& entry : meal) writer.Write(EntryCells(foods, entry));
  }
  return kExitOk;
}

int Totals(Context& context, Args args) {
  const SplitArgs split = SplitOptions(args);
  bool perMeal = false;
  bool csv = false;
  // Options may stand before or after the files and may be repeated; an unknown one ends the run
  // before a file is read.
  for (std::string_view option : split.options) {
    if (option == "--meals")
      perMeal = true;
    else if (option == "--csv")
      csv = true;
    else
      return UsageError(context.io, FormatText(Tr("totals: unknown option %1"), Quoted(option)));
  }
  if (split.operands.empty())
    return UsageError(context.io, Tr("totals: give at least one day file"));

  // The columns must follow the order in which the cells are pushed below: path, the meal if asked
  // for, then the values of AppendValues. A change to one needs the same change to the other.
  std::vector<std::string_view> columns{"path"};
  if (perMeal) columns.push_back("meal");
  columns.insert(columns.end(), std::begin(kValueColumns), std::end(kValueColumns));
  RecordWriter writer(context.io.out, csv ? OutputFormat::Csv : OutputFormat::Text, columns);

  int status = kExitOk;
  for (const std::string& path : split.operands) {
    Meals meals;
    // An unreadable day is reported and passed over, and the days after it are still written.
    // status is not set back by a later success, so the run ends with kExitFileError if a single
    // file failed.
    if (!ReadDayOrReport(context.io, path, meals)) {
      status = kExitFileError;
      continue;
    }
    std::vector<Cell> day{TextCell(path)};
    // CSV keeps one column count: the day's row has an empty meal.
    if (perMeal && csv) day.push_back(TextCell(""));
    AppendValues(day, DayTotal(context.personal.Foods(), meals));
    writer.Write(day);
    if (!perMeal) continue;
    // Unlike in Show, empty meals are written too, so with --meals the day's row is followed by
    // exactly kMealCount rows.
    for (int m = 0; m < kMealCount; ++m) {
      std::vector<Cell> cells{TextCell(path), TextCell(EnglishMealName(m))};
      AppendValues(cells, MealTotal(context.personal.Foods(), meals[static_cast<std::size_t>(m)]));
      writer.Write(cells);
    }
  }
  // Reached even when no file could be read, so the output is finished in that case as well.
  writer.Finish();
  return status;
}

int Export(Context& context, Args args) {
  const SplitArgs split = SplitOptions(args);
  bool csv = false;
  bool json = false;
  for (std::string_view option : split.options) {
    if (option == "--csv")
      csv = true;
    else if (option == "--json")
      json = true;
    else
      return UsageError(context.io, FormatText(Tr("export: unknown option %1"), Quoted(option)));
  }
  // Checked after the loop, so the order of the two options makes no difference, and before the
  // writer is made, so nothing has been written yet.
  if (csv && json) return UsageError(context.io, Tr("export: give --csv or --json, not both"));
  if (split.operands.empty())
    return UsageError(context.io, Tr("export: give at least one day file"));

  std::vector<std::string_view> columns{"path", "meal", "code", "food", "amount"};
  columns.insert(columns.end(), std::begin(kValueColumns), std::end(kValueColumns));
  const OutputFormat format = csv    ? OutputFormat::Csv
                              : json ? OutputFormat::Json
                                     : OutputFormat::Text;
  RecordWriter writer(context.io.out, format, columns);

  int status = kExitOk;
  for (const std::string& path : split.operands) {
    Meals meals;
    if (!ReadDayOrReport(context.io, path, meals)) {
      status = kExitFileError;
      continue;
    }
    // One row an entry, in meal order: a day without entries adds no row, and the path is repeated
    // in each row so that several days can share one output.
    for (int m = 0; m < kMealCount; ++m) {
      for (const CFood& entry : meals[static_cast<std::size_t>(m)]) {
        const std::string text = context.personal.Foods().Text(entry.code);
        std::vector<Cell> cells{TextCell(path), TextCell(EnglishMealName(m)),
                                NumberCell(entry.code), TextCell(FoodDisplayText(text)),
                                ExactAmountCell(entry.amount)};
        AppendValues(cells, EntryValues(context.personal.Foods(), entry));
        writer.Write(cells);
      }
    }
  }
  writer.Finish();
  return status;
}

// The day of a file to change, read under its lock; a missing file is a new day.
bool ReadDayToChange(Io io, const std::string& path, Meals& meals) {
  const FileError error = ReadDayFile(std::filesystem::path(path), meals);
  // Only NotFound stands for a new day. Any other error has to stop the edit: saving after it
  // would put a nearly empty day in the place of one that could not be read.
  if (error == FileError::NotFound) {
    meals = Meals{};
    return true;
  }
  if (error == FileError::None) return true;
  io.err << FileErrorMessage(error, FileAction::Open, path) << '\n';
  return false;
}

int Add(Context& context, Args args) {
  Io io = context.io;
  if (args.size() != 3 && args.size() != 4)
    return UsageError(io, Tr("add: give FILE MEAL CODE and, if you like, AMOUNT"));
  const std::string& path = args[0];
  int status = kExitOk;
  const auto meal = MealArgument(io, "add", args[1], status);
  if (!meal) return status;
  const auto code = ParseFoodCode(args[2]);
  if (!code)
    return UsageError(io, FormatText(Tr("add: not a food code (0 to 65535): %1"), Quoted(args[2])));
  // Stands when AMOUNT is left out. A given amount goes on to SetAmount as it was parsed, without
  // being limited here.
  float amount = kDefaultAmount;
  if (args.size() == 4) {
    const auto parsed = ParseAmount(args[3]);
    if (!parsed) return UsageError(io, FormatText(Tr("add: not an amount: %1"), Quoted(args[3])));
    amount = *parsed;
  }
  // The program offers only foods that exist; a code without one would show as deleted.
  if (!NamesFood(*code, context.personal))
    return Refused(io, FormatText(Tr("no food has the code %1"), args[2]));

  // From the read to the save no other writer may change the day, or its entry would be lost.
  FileLock lock;
  // The lock lives until the function returns, so it covers the refusal and failure paths below as
  // well as the save.
  if (!LockDayOrReport(io, path, lock)) return kExitFileError;
  Meals meals;
  if (!ReadDayToChange(io, path, meals)) return kExitFileError;
  // meals is moved from here on; the day to save is day.AllMeals().
  DayModel day(context.personal.Foods(), std::move(meals));
  // Eat adds the entry and tells where it lies, and SetAmount then needs that index to set the
  // amount of this very entry. A full day gives no result; the command ends before the save, so
  // the file stays as it was.
  const DayModel::Result eaten = day.Eat(*meal, *code);
  if (!eaten) return Refused(io, FullDayMessage(path));
  day.SetAmount(*meal, eaten->index, amount);
  return SaveDayOrReport(io, path, day.AllMeals(), lock) ? kExitOk : kExitFileError;
}

int Remove(Context& context, Args args) {
  Io io = context.io;
  if (args.size() != 3) return UsageError(io, Tr("remove: give FILE MEAL INDEX"));
  const std::string& path = args[0];
  int status = kExitOk;
  const auto meal = MealArgument(io, "remove", args[1], status);
  if (!meal) return status;
  // A number too large for the type comes back as the largest value instead of nothing, so it is
  // turned down below as a missing entry rather than as a usage error. The message shows args[2],
  // the number as typed.
  const auto index = ParseIndex(args[2]);
  if (!index)
    return UsageError(
        io, FormatText(Tr("remove: not an entry index (0, 1, ...): %1"), Quoted(args[2])));

  FileLock lock;
  if (!LockDayOrReport(io, path, lock)) return kExitFileError;
  Meals meals;
  // Here a missing file is an error, not a new day as in Add: there would be no entry to remove.
  if (!ReadDayOrReport(io, path, meals)) return kExitFileError;
  DayModel day(context.personal.Foods(), std::move(meals));
  // The empty meal has its own message because count - 1 would wrap around at 0. For a meal of
  // three entries, index 3 is refused with "its entries are 0 to 2".
  if (!day.Delete(*meal, *index)) {
    const std::size_t count = day.Entries(*meal).size();
    const std::string mealName(EnglishMealName(*meal));
    // TRANSLATORS: %1 is a day file, %2 a meal's name as kvtool takes it, %3 the index given
    // (and %4 the last index the meal has).
    return Refused(io, count == 0
                           ? FormatText(Tr("%1: %2 has no entry %3 (it has no entries)"),
                                        {path, mealName, args[2]})
                           : FormatText(Tr("%1: %2 has no entry %3 (its entries are 0 to %4)"),
                                        {path, mealName, args[2], std::to_string(count - 1)}));
  }
  return SaveDayOrReport(io, path, day.AllMeals(), lock) ? kExitOk : kExitFileError;
}

// copy FROM TO (every meal into the same meal) or copy FROM MEAL TO [MEAL].
int Copy(Context& context, Args args) {
  Io io = context.io;
  if (args.size() < 2 || args.size() > 4)
    return UsageError(io, Tr("copy: give FROM.kv2 MEAL TO.kv2 and, if you like, the MEAL of "
                             "TO.kv2; or FROM.kv2 TO.kv2 for every meal"));
  const std::string& from = args[0];
  std::optional<int> fromMeal;
  std::optional<int> toMeal;
  int status = kExitOk;
  // The number of arguments decides their meaning: with two the second is the target file, with
  // three or four it is the meal to copy. The target meal is the source meal unless a fourth
  // argument names another. With two arguments both meals stay empty, which stands for the whole
  // day below.
  if (args.size() > 2) {
    fromMeal = MealArgument(io, "copy", args[1], status);
    if (!fromMeal) return status;
    toMeal = fromMeal;
    if (args.size() == 4) {
      toMeal = MealArgument(io, "copy", args[3], status);
      if (!toMeal) return status;
    }
  } else if (ParseMeal(args[1]) && !std::filesystem::exists(args[1])) {
    // "copy monday.kv2 lunch" would make a day file named "lunch".
    return UsageError(io, FormatText(Tr("copy: give the day file to copy to after the meal %1"),
                                     Quoted(args[1])));
  }
  const std::string& to = args.size() == 2 ? args[1] : args[2];

  // FROM is read under TO's lock too, as it may be the same file.
  FileLock lock;
  if (!LockDayOrReport(io, to, lock)) return kExitFileError;
  Meals target;
  if (!ReadDayToChange(io, to, target)) return kExitFileError;
  Meals source;
  std::error_code notSame;
  // When both names lead to one file, the day already read is used for both sides. If either file
  // is missing, equivalent gives false and sets the error code instead of throwing; the read of
  // FROM then reports a missing FROM, while a missing TO has already become a new day.
  if (std::filesystem::equivalent(from, to, notSame)) {
    source = target;
  } else if (!ReadDayOrReport(io, from, source)) {
    return kExitFileError;
  }

  // The entries are counted before one is appended, so the copy is made whole or not at all. The
  // count also tells a copy of nothing, which is refused rather than saved as an unchanged or new
  // file.
  std::size_t count = 0;
  for (int m = 0; m < kMealCount; ++m)
    if (!fromMeal || m == *fromMeal) count += source[static_cast<std::size_t>(m)].size();
  if (count == 0)
    return Refused(io, fromMeal ? FormatText(Tr("copy: %1: %2 has no entries to copy"),
                                             {from, EnglishMealName(*fromMeal)})
                                : FormatText(Tr("copy: %1 has no entries to copy"), from));
  // The source had to be taken from target before this move.
  DayModel day(context.personal.Foods(), std::move(target));
  if (!HasRoomForEntries(day.EntryCount(), count))
    return Refused(io, FormatText(Tr("copy: %1; nothing was copied"),
                                  NoRoomForEntriesText(to, day.EntryCount(), count)));
  for (int m = 0; m < kMealCount; ++m) {
    // m is the meal in the source. "copy a.kv2 0 b.kv2 3" passes only m = 0 and appends to meal 3;
    // "copy a.kv2 b.kv2" passes every m and appends each meal to the same one.
    if (fromMeal && m != *fromMeal) continue;
    const CMeal& entries = source[static_cast<std::size_t>(m)];
    // Taken from source, which is apart from day: when a meal is copied onto itself, the entries
    // just appended are not read again.
    const std::vector<CFood> copied(entries.begin(), entries.end());
    AppendEntries(day, toMeal ? *toMeal : m, copied);
  }
  return SaveDayOrReport(io, to, day.AllMeals(), lock) ? kExitOk : kExitFileError;
}

// A name as typed on the command line and the function it runs; the comparison is exact, so "Food"
// is not "food".
struct CommandRow {
  std::string_view name;
  CommandFunction run;
};

// The first row with the name is the one that runs, so names must differ. "help", "--help", "-h"
// and "--version" are taken before the table is searched, and a row of such a name would not be
// reached.
constexpr CommandRow kCommands[] = {
    // clang-format off: one command a line.
    {"food", Food},
    {"groups", Groups},
    {"group", Group},
    {"search", Search},
    {"show", Show},
    {"totals", Totals},
    {"export", Export},
    {"add", Add},
    {"remove", Remove},
    {"desirable", Desirable},
    {"need", Need},
    {"bmi", Bmi},
    {"plan", Plan},
    {"report", Report},
    {"import-sr", ImportSr},
    {"days", Days},
    {"weight", Weight},
    {"copy", Copy},
    {"recipe", RecipeCommand},
    // clang-format on
};

}  // namespace

int RunKvtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              ProcessEnd* processEnd) {
  Io io{out, err};
  if (args.empty()) return UsageError(io, Tr("give a command"));
  const std::string& name = args.front();
  // Only the first argument is looked at, so what follows "help" is ignored. Help goes to the
  // output stream with kExitOk, whereas the same text after a usage error goes to the error
  // stream.
  if (name == "--help" || name == "-h" || name == "help") {
    out << UsageText();
    return kExitOk;
  }
  if (name == "--version") {
    out << "kvtool " << kVersion << '\n';
    return kExitOk;
  }
  for (const CommandRow& command : kCommands) {
    if (command.name != name) continue;
    // Made for this one command and empty at first: a command that needs no personal food leaves
    // the file unopened. It outlives the call, as the context holds only a reference to it.
    PersonalFoods personal;
    Context context{io, personal, processEnd};
    // Args is a view of the caller's vector, which must stay unchanged while the command runs. The
    // subspan is valid because args has at least the name.
    return command.run(context, Args(args).subspan(1));
  }
  return UsageError(io, FormatText(Tr("unknown command %1"), Quoted(name)));
}

}  // namespace kelvora::cli
