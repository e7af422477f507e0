/*
 * Tests the pass variants. They cover parsing of answers for field positions, decimals and counts,
 * and reading answers line by line. They also cover the pooled multiplier, which inserts POOLSS
 * and splits the weight between samples, and the strata pass, which inserts STRA, SS and MULTC,
 * checks each record and zeroes the subsample field in its second pass. The text of the
 * standard-error batch and of the sort key lines is checked too.
 */
#include "tabulate/pass_variants.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/failure.h"
#include "support/text_files.h"
#include "tabulate/chain_files.h"

namespace {

using test_support::file_with;

// An accepted field answer is digits, then digits in parentheses, with blanks and a carriage
// return allowed only outside. The start must be above 0 and not over-long, and the length must be
// between 1 and the second argument, so "3(15)" fails against 14.
TEST(Questions, FieldAnswersAreDigitsInParentheses) {
  struct Case {
    const char* answer;
    int start, length;  // 0 0: refused
  } cases[] = {
      {"45(1)", 45, 1},        {" 3(12) \r", 3, 12}, {"45", 0, 0},   {"45(1", 0, 0},
      {"(1)", 0, 0},           {"0(2)", 0, 0},       {"3(0)", 0, 0}, {"3(100)", 0, 0},
      {"3(15)", 0, 0},         {"3(2)x", 0, 0},      {"a(2)", 0, 0}, {"3 (2)", 0, 0},
      {"1234567890(2)", 0, 0},
  };
  for (const Case& c : cases) {
    auto f = tabulate::parse_field_answer(c.answer, 14);
    if (c.start == 0) {
      EXPECT_FALSE(f) << c.answer;
    } else {
      ASSERT_TRUE(f) << c.answer;
      EXPECT_EQ(f->start, c.start);
      EXPECT_EQ(f->length, c.length);
    }
  }
  EXPECT_TRUE(tabulate::parse_field_answer("3(99)", 99));  // the length must stay below 100
  EXPECT_FALSE(tabulate::parse_field_answer("3(100)", 200));
  // A decimal answer may carry surrounding blanks but only one point and no sign. A count answer
  // must be digits only.
  EXPECT_EQ(tabulate::parse_decimal_answer(" 3.5 ").value_or(-1), 3.5);
  EXPECT_FALSE(tabulate::parse_decimal_answer("3.5.1"));
  EXPECT_FALSE(tabulate::parse_decimal_answer("-3"));
  EXPECT_EQ(tabulate::parse_count_answer("2").value_or(-1), 2);
  EXPECT_FALSE(tabulate::parse_count_answer("2x"));
}

// Each ask returns the next line without its line end, a carriage return included. Once input is
// exhausted, ask stops with the given message.
TEST(Questions, AnswersComeLineByLineAndEndOfInputStops) {
  std::FILE* in = file_with("2\r\n4(2)\nlast");
  tabulate::Questions q(in);
  EXPECT_EQ(q.ask(""), "2");
  EXPECT_EQ(q.ask(""), "4(2)");
  EXPECT_EQ(q.ask(""), "last");  // a last answer without a line end counts
  EXPECT_FAILURE(q.ask(""), "Input ended before an answer was given\n", 1);
  std::fclose(in);
}

TEST(PooledMultiplier, RatioSplitsTheWeightBetweenTheSamples) {
  tabulate::Definition def;
  def.variables = {{"STATE", 1, 2}, {"MULT", 3, 10}, {"KVQ", 13, 3}, {"NSC", 16, 3}};
  def.break_count = 1;
  tabulate::PooledAnswers answers;
  answers.ratio = 3;
  answers.field = {45, 1};
  tabulate::insert_pooled_variable(def.variables, answers);
  // POOLSS goes in at index 2, after the break variable STATE and MULT, and takes the answered
  // start column.
  ASSERT_EQ(def.variables[2].name, "POOLSS");
  EXPECT_EQ(def.variables[2].start, 45);
  tabulate::MultiplierRule rule = tabulate::MultiplierRule::resolve(def, false);
  tabulate::set_pooled_multiplier(rule, def, answers);
  ASSERT_TRUE(rule.custom);
  struct Case {
    double poolss, nsc, kvq, expected;
  } cases[] = {{1, 2, 1, 3}, {2, 2, 1, 9}, {1, 1, 1, 12}, {2, 1, 1, 12}, {0, 1, 2, 12}};
  // MULT 1200 gives a base weight of 12. When NSC exceeds KVQ, ratio 3 splits it one part to
  // three, so POOLSS 1 gets 3 and POOLSS 2 gets 9. Otherwise the whole 12 applies whatever POOLSS
  // holds.
  for (const Case& c : cases) {
    std::vector<tabulate::VarState> v(def.variables.size());
    v[1].value = 1200;
    v[2].value = c.poolss;
    v[3].value = c.kvq;
    v[4].value = c.nsc;
    EXPECT_DOUBLE_EQ(rule.custom(v.data()), c.expected) << c.poolss << " " << c.nsc;
  }
}

TEST(StrataPass, InsertsStratumSubsampleAndMultc) {
  std::vector<tabulate::VariableSpec> vars = {
      {"STATE", 1, 2}, {"SEX", 3, 1}, {"MULT", 7, 10}, {"KVQ", 17, 3}};
  tabulate::StrataAnswers answers;
  answers.breaks = 2;
  answers.stratum = {4, 2};
  answers.subsample = {6, 1};
  // STRA and SS go in after the two break variables. MULTC goes in after MULT and copies its start
  // and length.
  tabulate::insert_strata_variables(vars, answers);
  std::string names;
  for (const auto& v : vars) names += v.name + " ";
  EXPECT_EQ(names, "STATE SEX STRA SS MULT MULTC KVQ ");
  EXPECT_EQ(vars[5].start, 7);
  EXPECT_EQ(vars[5].length, 10);
}

TEST(StrataPass, RecordChecksAndTheSecondPassSubsampleOfZeros) {
  tabulate::Definition def;
  def.variables = {{"ST", 1, 2},    {"STRA", 3, 2}, {"SS", 5, 2},  {"MULT", 7, 4},
                   {"MULTC", 7, 4}, {"KVQ", 11, 1}, {"NSC", 12, 1}};
  def.break_count = 3;
  tabulate::StrataAnswers answers;
  answers.breaks = 1;
  answers.stratum = {3, 2};
  answers.subsample = {5, 2};
  tabulate::MultiplierRule rule = tabulate::MultiplierRule::resolve(def, false);
  // Each pass works on a fresh copy of the resolved rule, because configure changes the copy it is
  // given.
  for (int pass : {1, 2}) {
    tabulate::StrataPass strata(def, answers, pass);
    tabulate::MultiplierRule mult = rule;
    tabulate::PassOptions options;
    strata.configure(mult, options);
    EXPECT_FAILURE(options.record("010100"), "Record having 0 SS-code\n", 1);
    EXPECT_FAILURE(options.record("010001"), "Record having 0 STRA-code\n", 1);
    // A field past the end of a short record reads as blanks, not as zeros.
    const std::string shown(options.record("0101"));
    // Only the second pass writes the SS field back, as zeros, and that lengthens the short record
    // to six bytes.
    EXPECT_EQ(shown, pass == 1 ? "0101" : "010100");
    EXPECT_EQ(std::string(options.record("01010212002")),
              pass == 1 ? "01010212002" : "01010012002");
    // MULT 1200 with NSC 2 above KVQ 1: MULTC 6; MULT 12 in the first pass, 6 in the second.
    std::vector<tabulate::VarState> v(def.variables.size());
    v[3].value = 1200;
    v[5].value = 1;
    v[6].value = 2;
    EXPECT_DOUBLE_EQ(mult.custom(v.data()), pass == 1 ? 12 : 6);
    // MULTC is read back from v[4] after the call, so the custom multiplier stores it into the
    // variable states as it computes the weight.
    EXPECT_DOUBLE_EQ(v[4].value, 6);
  }
}

TEST(StrataPass, BatchWithOneDefBreakVariable) {
  tabulate::Geometry g = tabulate::Geometry::of(2, {2, 2, 1});
  EXPECT_EQ(tabulate::standard_error_batch_text(g, "e.def", "e.prn"),
            "spread2 acum ac1 1 0002002323 020201\n"
            "type acum>>ac1\n"
            "del acum\n"
            "keyorder -r00073 -oac1.s ac1 < sortkey0\n"
            "del ac1\n"
            "spread2 ac1.s ac0 0 0002002323 020201\n"
            "type ac1.s>>ac0\n"
            "del ac1.s\n"
            "keyorder -r00073 -oagg ac0 < sortkey\n"
            "spread3 e.def agg ssfile 000200232\n"
            "spread4 e.def ssfile ssdiff 000200232\n"
            "type estimate.val>>ssdiff\n"
            "keyorder -r00073 -ossdiff.s ssdiff<sortkey\n"
            "spread5 e.def ssdiff.s e.prn 000200232\n");
  // Both texts are compared whole, so any change in command order, names or arguments has to be
  // made here as well.
  EXPECT_EQ(tabulate::sortkey_line(g, 0), "3(3) 1(2) 6(3)\n");
}

}  // namespace
