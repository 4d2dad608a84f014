// Reading one term of the model language: a signed coefficient and a variable, a relation
// with its right-hand side, or (muskal objective) a product or square of variables.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "host/record.h"

namespace oredit {

// The variable names of the model in normal form, the first variable of each name kept,
// so that every typed name is looked up without a scan of the name table.
class VariableIndex {
  public:
    explicit VariableIndex(const HostRecord& rec);
    // The index of the first variable whose normalised name equals `name`; 0 when none.
    int find(const std::string& name) const;

  private:
    std::unordered_map<std::string, int> first_;
};

enum class TermKind { Plus, Minus, Less, Greater, Equal };
enum class TermStatus { Read, LoneOperator, SyntaxError, Undefined, OutOfRange };

struct Term {
    TermStatus status = TermStatus::SyntaxError;
    TermKind kind = TermKind::Plus;
    char op = 0;       // the operator character the term began with
    double value = 0;  // signed coefficient, or the right-hand side of a relation
    int var = 0;       // 0 when the term has no variable
    int var2 = 0;      // muskal: second factor (0 linear, var for a square)
    std::string rest;  // the text after the term
    std::string name;  // the name that was not found (Undefined)

    bool isRelation() const {
        return kind == TermKind::Less || kind == TermKind::Greater || kind == TermKind::Equal;
    }
};

// `text` is a normalised entry line beginning with its operator.
Term readTerm(std::string_view text, const VariableIndex& names);
Term readQuadraticTerm(std::string_view text, const VariableIndex& names);

// "Undefined variable " + name + ", ".
std::string undefinedVariableMessage(const std::string& name);

}  // namespace oredit
