#include "freeform/terms.h"

#include "host/text.h"

namespace oredit {

namespace {

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

std::size_t firstCapital(std::string_view t) {
    for (std::size_t i = 0; i < t.size(); ++i)
        if (isCapital(t[i])) return i;
    return std::string_view::npos;
}

bool onlySigns(std::string_view text) {
    return text.find_first_not_of("+-") == std::string_view::npos;
}

// The product of the signs of a number text made of signs only («+-» is -1).
double signProduct(std::string_view signs) {
    double v = 1.0;
    for (char c : signs)
        if (c == '-') v = -v;
    return v;
}

// The coefficient a number text stands for: empty or signs only is 1 with those signs;
// otherwise one number, optionally followed by "*" («3*X»). Anything else («3/2», «2*3»,
// «1.5.5», or a lone number merged with the next term as in «+3+2X») is refused rather
// than read by its leading part.
TermStatus coefficientOf(std::string_view number, double& value) {
    if (onlySigns(number)) {
        value = signProduct(number);
        return TermStatus::Read;
    }
    if (number.back() == '*') number.remove_suffix(1);
    switch (readWholeNumber(number, value)) {
        case NumberText::Number:
            return TermStatus::Read;
        case NumberText::OutOfRange:
            return TermStatus::OutOfRange;
        case NumberText::NotNumber:
            break;
    }
    return TermStatus::SyntaxError;
}

Term failed(TermStatus status) {
    Term t;
    t.status = status;
    return t;
}

// Splits off the operator; false when the term is already decided: a lone operator at
// the end of the line, or no text at all (a syntax error).
bool takeOperator(std::string_view text, Term& t, std::string_view& rest) {
    if (text.empty()) {
        t = failed(TermStatus::SyntaxError);
        return false;
    }
    t.op = text[0];
    rest = text.substr(1);
    if (!rest.empty()) return true;
    t.status = TermStatus::LoneOperator;
    return false;
}

bool kindOf(char op, TermKind& kind) {
    switch (op) {
        case '+':
            kind = TermKind::Plus;
            return true;
        case '-':
            kind = TermKind::Minus;
            return true;
        case '<':
            kind = TermKind::Less;
            return true;
        case '>':
            kind = TermKind::Greater;
            return true;
        case '=':
            kind = TermKind::Equal;
            return true;
        default:
            return false;
    }
}

// The signed coefficient in front of the name; `rest` then starts at the name. Read, or
// the status of the failed term (no name, or a number text that is not one number).
TermStatus takeCoefficient(std::string_view& rest, Term& t) {
    std::size_t letter = firstCapital(rest);
    if (letter == std::string_view::npos) return TermStatus::SyntaxError;
    TermStatus status = coefficientOf(rest.substr(0, letter), t.value);
    if (status != TermStatus::Read) return status;
    if (t.kind == TermKind::Minus) t.value = -t.value;
    rest = rest.substr(letter);
    return TermStatus::Read;
}

// The right-hand side: the number the text after the relation starts with, exponent
// included; whatever follows it is ignored. A text that does not start with a number
// («X1 <= X3», or «X1 <= = 5» with its second "=") is refused, not read as 0.
TermStatus rightHandSide(std::string_view rest, double& value) {
    std::size_t consumed = 0;
    value = readLeadingNumber(rest, &consumed);
    if (consumed == 0) return TermStatus::SyntaxError;
    return fitsSingle(value) ? TermStatus::Read : TermStatus::OutOfRange;
}

// Sets `var` to the variable named `name`; false (the term Undefined) when there is none.
bool lookUp(std::string_view name, const VariableIndex& names, Term& t, int& var) {
    var = names.find(std::string(name));
    if (var != 0) return true;
    t.status = TermStatus::Undefined;
    t.name = std::string(name);
    return false;
}

}  // namespace

VariableIndex::VariableIndex(const HostRecord& rec) {
    first_.reserve(static_cast<std::size_t>(rec.numVars));
    for (int i = 1; i <= rec.numVars; ++i)
        first_.emplace(normaliseCommandText(rec.store.varName(i)), i);
}

int VariableIndex::find(const std::string& name) const {
    auto it = first_.find(name);
    return it == first_.end() ? 0 : it->second;
}

std::string undefinedVariableMessage(const std::string& name) {
    return "Undefined variable " + name + ", ";
}

Term readTerm(std::string_view text, const VariableIndex& names) {
    Term t;
    std::string_view rest;
    if (!takeOperator(text, t, rest)) return t;
    if (!kindOf(t.op, t.kind)) return failed(TermStatus::SyntaxError);
    if (t.isRelation()) {
        TermStatus status = rightHandSide(rest, t.value);
        if (status != TermStatus::Read) return failed(status);
        t.status = TermStatus::Read;
        return t;
    }
    if (TermStatus status = takeCoefficient(rest, t); status != TermStatus::Read)
        return failed(status);
    std::size_t end = rest.find_first_of("+-<=>");
    if (end == std::string_view::npos) end = rest.size();
    t.rest = std::string(rest.substr(end));
    if (lookUp(rest.substr(0, end), names, t, t.var)) t.status = TermStatus::Read;
    return t;
}

Term readQuadraticTerm(std::string_view text, const VariableIndex& names) {
    Term t;
    std::string_view rest;
    if (!takeOperator(text, t, rest)) return t;
    if (t.op != '+' && t.op != '-') return failed(TermStatus::SyntaxError);
    t.kind = t.op == '+' ? TermKind::Plus : TermKind::Minus;
    if (TermStatus status = takeCoefficient(rest, t); status != TermStatus::Read)
        return failed(status);
    std::size_t end = rest.find_first_of("+-");
    if (end == std::string_view::npos) end = rest.size();
    std::string_view factor = rest.substr(0, end);
    t.rest = std::string(rest.substr(end));

    std::string_view first = factor, second;
    bool quadratic = false;
    if (std::size_t sq = factor.find("**"); sq != std::string_view::npos) {
        double power = 0;
        if (readWholeNumber(factor.substr(sq + 2), power) != NumberText::Number || power != 2.0)
            return failed(TermStatus::SyntaxError);
        first = second = factor.substr(0, sq);
        quadratic = true;
    } else if (std::size_t star = factor.find('*'); star != std::string_view::npos) {
        first = factor.substr(0, star);
        second = factor.substr(star + 1);
        quadratic = true;
    }
    if (first.empty()) return failed(TermStatus::SyntaxError);
    if (!lookUp(first, names, t, t.var)) return t;
    if (quadratic && !lookUp(second, names, t, t.var2)) return t;
    t.status = TermStatus::Read;
    return t;
}

}  // namespace oredit
