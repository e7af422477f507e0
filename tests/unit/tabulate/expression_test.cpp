/*
 * Tests building expressions from text and evaluating them over an array of variable states, using
 * a record of six fixed fields. Arithmetic texts become values and condition texts become
 * truncated integers or truth values. The cases cover the order of operator passes, divisors near
 * zero, constant and unknown operands, string comparison with "#", change ("^") and once ("~")
 * operands, name matching rules, refusal messages and size limits. A seeded random test checks
 * that the compiled plan gives, bit for bit, what apply_arithmetic gives.
 */
#include "tabulate/expression.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/failure.h"

namespace tabulate {
namespace {

// Variables A, B, C, X, Y (length 4) and S (length 2), with values and texts set per case.
struct Record {
  // Each spec is a name, a start column and a length, and the fields sit back to back. The order
  // here is the index into vars, so A is 0 and S is 5.
  std::vector<VariableSpec> specs{{"A", 1, 4}, {"B", 5, 4}, {"C", 9, 4},
                                  {"X", 13, 4}, {"Y", 17, 4}, {"S", 21, 2}};
  std::vector<VarState> vars = std::vector<VarState>(6);
  // Every text is blank-padded to its spec length. Only S then gets the text s and a value parsed
  // from it, so the default "09" has value 9 for numeric comparisons.
  Record(double a, double b, double c, double x = 0, double y = 0, const char* s = "09") {
    double v[] = {a, b, c, x, y, 0};
    for (int i = 0; i < 6; ++i) {
      vars[i].value = v[i];
      vars[i].length = static_cast<uint8_t>(specs[i].length);
      std::memset(vars[i].text, ' ', specs[i].length);
    }
    std::memcpy(vars[5].text, s, 2);
    vars[5].value = std::atof(s);
  }
};

struct ArithmeticCase {
  const char* text;
  double a, b, c;
  double want;
};

// For A-B+C with 10, 3, 2, the sum 3+2 is formed in an earlier pass, giving 10-5 = 5. A plain
// left-to-right reading would give 9. A/B*C likewise gives 12/(2*3) = 2.
TEST(Expression, ArithmeticAppliesOperatorsInPasses) {
  const ArithmeticCase cases[] = {
      {"A-B+C", 10, 3, 2, 5},           // A-(B+C)
      {"A/B*C", 12, 2, 3, 2},           // A/(B*C)
      {"A+B*C", 1, 2, 3, 7},
      {"A-B-C", 10, 3, 2, 5},           // left to right within a pass
      {"A/B/C", 100, 10, 2, 5},
      {"A/B", 7, 0.00005, 0, 0},        // divisor at most 0.0001 gives 0
      {"A/B", 7, 0.0001, 0, 0},
      {"A/B", 1, -0.0002, 0, -5000},
      {"0-A", 4, 0, 0, -4},             // negative constant by subtraction
      {"2.5*A", 4, 0, 0, 10},
      {"AGE*2", 4, 0, 0, 0},            // unknown name: a constant counting 0
      {"A*-3", 4, 0, 0, -3},            // empty operand in the middle counts 0
      {"1e2+A", 1, 0, 0, 101},
      {"A", 42, 0, 0, 42},
      {"^NOSUCH+A", 4, 0, 0, 4},        // "^" before no variable: a constant counting 0
      {"~NOSUCH+A", 4, 0, 0, 4},
  };
  for (const ArithmeticCase& t : cases) {
    Record r(t.a, t.b, t.c);
    Expression e = Expression::arithmetic(t.text, r.specs);
    // The text is streamed after the check so that a failing case names itself.
    EXPECT_DOUBLE_EQ(e.evaluate(r.vars.data()), t.want) << t.text;
  }
}

struct ConditionCase {
  const char* text;
  double x, y;
  const char* s;
  int64_t want;
};

// The expected values show "|" adding truth values (1+1 = 2 for X=1|Y=1) and "&" multiplying them
// (2>1&3 gives 1*3 = 3). The result is truncated toward zero, so 0.6 gives 0 and 1.9 gives 1.
TEST(Expression, ConditionsCompareThenCombineAndTruncate) {
  const ConditionCase cases[] = {
      {"X>5&Y=1", 6, 1, "09", 1},
      {"X>5&Y=1", 6, 2, "09", 0},
      {"X=1|Y=1", 1, 1, "09", 2},
      {"X", 0.6, 0, "09", 0},           // truncated toward zero
      {"X", -1, 0, "09", -1},
      {"X", 1.9, 0, "09", 1},
      {"X~3", 4, 0, "09", 1},
      {"X<3=1", 2, 0, "09", 1},         // "<" before "="
      {"S#09", 0, 0, "09", 1},          // string mode: texts compared
      {"S#9", 0, 0, "09", 0},
      {"S=9", 0, 0, "09", 1},           // numeric comparison
      {"S#09&X>1", 2, 0, "09", 1},
      {"S#09&S#10", 2, 0, "09", 0},     // each "#" compares its own neighbours
      {"S#09|S#10", 2, 0, "10", 1},
      {"X+1>2", 5, 0, "09", 0},         // "+" is part of an operand in a condition
      {"1", 0, 0, "09", 1},             // constants only: computed once
      {"09#09&2>1", 0, 0, "09", 1},
      {"09#9", 0, 0, "09", 0},
      {"2>1&3", 0, 0, "09", 3},
  };
  for (const ConditionCase& t : cases) {
    Record r(0, 0, 0, t.x, t.y, t.s);
    Expression e = Expression::condition(t.text, r.specs);
    EXPECT_EQ(e.evaluate_condition(r.vars.data()), t.want) << t.text;
  }
}

// "#" compares the texts over the field width, not the values. So "07" against "7 " fails in the
// last check even though both values are set to 7.
TEST(Expression, StringComparisonOfTwoVariables) {
  std::vector<VariableSpec> specs{{"P", 1, 2}, {"Q", 3, 2}};
  std::vector<VarState> vars(2);
  for (auto& v : vars) v.length = 2;
  std::memcpy(vars[0].text, "07", 2);
  std::memcpy(vars[1].text, "07", 2);
  Expression e = Expression::condition("P#Q", specs);
  EXPECT_TRUE(e.string_mode());
  EXPECT_TRUE(e.holds(vars.data()));
  std::memcpy(vars[1].text, "7 ", 2);
  vars[0].value = vars[1].value = 7;
  EXPECT_FALSE(e.holds(vars.data()));
}

// ^HH counts 1 when HH's text differs from its previous text and 0 otherwise. With text and prev
// both "01", ^HH*5 is 0; after the text becomes "02" it is 5.
TEST(Expression, ChangeAndOnceOperands) {
  std::vector<VariableSpec> specs{{"HH", 1, 2}, {"V", 3, 2}};
  std::vector<VarState> vars(2);
  for (auto& v : vars) {
    v.length = 2;
    v.prev_length = 2;
    std::memcpy(v.text, "01", 2);
    std::memcpy(v.prev, "01", 2);
  }
  Expression change = Expression::arithmetic("^HH*5", specs);
  EXPECT_EQ(change.evaluate(vars.data()), 0);
  std::memcpy(vars[0].text, "02", 2);
  EXPECT_EQ(change.evaluate(vars.data()), 5);
  EXPECT_EQ(Expression::condition("^HH", specs).evaluate_condition(vars.data()), 1);

  // The expected 4 fits each "~" operand counting 1 here: 1*3+1. uses_variable reports V, which
  // also appears as a plain operand, but not HH, which appears only after "~".
  Expression once = Expression::arithmetic("~HH*V+~V", specs);
  EXPECT_EQ(once.once_variable(), 0);
  vars[1].value = 3;
  EXPECT_EQ(once.evaluate(vars.data()), 4);
  EXPECT_TRUE(once.uses_variable(1));
  EXPECT_FALSE(once.uses_variable(0));
}

TEST(Expression, FirstRecordDiffersFromInitialBlanks) {
  std::vector<VariableSpec> specs{{"HH", 1, 10}};
  std::vector<VarState> vars(1);
  vars[0].length = 10;
  std::memset(vars[0].text, ' ', 10);
  // Ten blanks equal the initial previous text; any other text differs.
  EXPECT_FALSE(vars[0].differs());
  // The two bytes are still blanks, yet the record now differs, so the current length takes part
  // in differs().
  vars[0].length = 2;
  EXPECT_TRUE(vars[0].differs());
}

// Under NameRule::kPrefix, A and AR resolve to AGE and AREA by prefix, giving 30+7. Under the
// default rule both are unknown names counting 0.
TEST(Expression, PrefixNamesInOldestBuild) {
  std::vector<VariableSpec> specs{{"AGE", 1, 2}, {"AREA", 3, 2}};
  std::vector<VarState> vars(2);
  vars[0].value = 30;
  vars[1].value = 7;
  EXPECT_EQ(Expression::arithmetic("A+AR", specs, NameRule::kPrefix).evaluate(vars.data()), 37);
  EXPECT_EQ(Expression::arithmetic("A+AR", specs).evaluate(vars.data()), 0);
}

TEST(Expression, RefusesMalformedExpressions) {
  std::vector<VariableSpec> specs{{"A", 1, 4}, {"LONGTEXT12", 5, 10}};
  struct Bad {
    const char* text;
    bool condition;
    const char* message;
  } cases[] = {
      {"-A", false, "Operator at start or end of expression : -A\n"},
      {"A*", false, "Operator at start or end of expression : A*\n"},
      {"A>", true, "Operator at start or end of expression : A>\n"},
      {"~A", true, "Operator at start or end of expression : ~A\n"},
      {"A+SIXTEENCHARSXXXX", false,
       "Operand exceeds 15 characters in expression : A+SIXTEENCHARSXXXX\n"},
      {"A#TENCHARSXX", true,
       "Text over 9 characters in string comparison : A#TENCHARSXX\n"},
      {"LONGTEXT12#1", true, "Text over 9 characters in string comparison : LONGTEXT12#1\n"},
  };
  // Each text must throw core::Failure with status -1 and exactly the listed message. An accepted
  // text is reported as a test failure.
  for (const Bad& b : cases) {
    try {
      if (b.condition) Expression::condition(b.text, specs);
      else Expression::arithmetic(b.text, specs);
      ADD_FAILURE() << "accepted " << b.text;
    } catch (const core::Failure& f) {
      EXPECT_EQ(f.message, b.message);
      EXPECT_EQ(f.status, -1);
    }
  }
}

TEST(Expression, OperandAndConstantLimits) {
  std::vector<VariableSpec> specs{{"A", 1, 4}};
  // chain joins n copies of operand with op; for example chain(3, "1", '+') is "1+1+1". The checks
  // below show that arithmetic takes 32 operands and conditions 100, and one more throws.
  auto chain = [](int n, const char* operand, char op) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? std::string(1, op) : "") + operand;
    return s;
  };
  EXPECT_NO_THROW(Expression::arithmetic(chain(32, "1", '+'), specs));
  EXPECT_THROW(Expression::arithmetic(chain(33, "A", '+'), specs), core::Failure);
  EXPECT_NO_THROW(Expression::condition(chain(100, "1", '&'), specs));
  EXPECT_THROW(Expression::condition(chain(101, "A", '&'), specs), core::Failure);
  // 101 constants in 101 operands: the constant limit speaks first.
  try {
    Expression::condition(chain(101, "1", '|'), specs);
    ADD_FAILURE();
  } catch (const core::Failure& f) {
    EXPECT_EQ(f.message.substr(0, 24), "More than 100 constants ");
  }
  std::vector<VarState> vars(1);
  // Thirty-two constants of 1 sum to 32, so an expression at the arithmetic limit still evaluates.
  EXPECT_EQ(Expression::arithmetic(chain(32, "1", '+'), specs).evaluate(vars.data()), 32);
}

// v and ops hold the same operands as the A-B+C case, and the result 5 is the same. divide gives 0
// for a divisor of 0.0001 and the plain quotient 2 for 0.5.
TEST(Expression, ApplyArithmeticIsShared) {
  double v[] = {10, 3, 2};
  char ops[] = {'-', '+'};
  EXPECT_EQ(apply_arithmetic(v, ops, 3), 5);
  EXPECT_EQ(divide(1, 0.0001), 0);
  EXPECT_EQ(divide(1, 0.5), 2);
}

// The evaluation plan worked out at compile time gives, bit for bit, what the
// passes of apply_arithmetic give on the same operands, for any mix of operators
// (divisors near 0 included).
TEST(Expression, PlanMatchesThePassesOnAnyOperatorMix) {
  const char* names[] = {"A", "B", "C", "X", "Y"};
  const double pool[] = {7, -3, 0.00005, 2.5, 1e-4, 13, -0.25, 1e6};
  // The fixed seed makes the sequence of operator mixes the same on every run. next(n) takes the
  // bits from 16 up, modulo n.
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 2000; ++round) {
    Record r(pool[next(8)], pool[next(8)], pool[next(8)], pool[next(8)], pool[next(8)]);
    // Each round has between 1 and 9 operands.
    int n = 1 + static_cast<int>(next(9));
    std::string text;
    double values[Expression::kMaxArithmeticOperands];
    char ops[Expression::kMaxArithmeticOperands];
    for (int i = 0; i < n; ++i) {
      // Operator i-1 joins operands i-1 and i. It goes both into the text and into ops, so the
      // text and the arrays describe the same expression.
      if (i > 0) text += ops[i - 1] = "+-*/"[next(4)];
      // About one operand in four is the constant 3. The rest read a variable's value from the
      // same record the compiled expression reads.
      if (next(4) == 0) {
        text += "3";
        values[i] = 3;
      } else {
        int v = static_cast<int>(next(5));
        text += names[v];
        values[i] = r.vars[v].value;
      }
    }
    double want = apply_arithmetic(values, ops, n);
    double got = Expression::arithmetic(text, r.specs).evaluate(r.vars.data());
    // memcmp compares the bits, so a zero of the other sign, or any rounding difference, counts as
    // a mismatch.
    ASSERT_EQ(std::memcmp(&want, &got, sizeof want), 0) << text << ": " << got << " vs " << want;
  }
}

}  // namespace
}  // namespace tabulate
