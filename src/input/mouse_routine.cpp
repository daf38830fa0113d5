#include "input/mouse_routine.h"

#include <cstdio>

#include "services/services.h"

namespace {

// The emulated machine: one data segment, which is also the stack segment, with the four
// register cells low in it and the stack growing down from its top.
constexpr int MEMORY_SIZE = 256;
constexpr uint16_t DATA_SEGMENT = 0x1000;
constexpr uint16_t CODE_SEGMENT = 0x2000;
constexpr uint16_t RETURN_OFFSET = 0x0123;  // where the caller's far call would continue
constexpr uint16_t CELL_BASE = 0x0040;      // AX, BX, CX, DX cells, two bytes each
constexpr uint16_t STACK_TOP = MEMORY_SIZE;
constexpr uint16_t CALLER_FRAME = 0x5A5A;  // the caller's BP, which the routine must give back

// Register numbers as the instruction encoding gives them.
enum Register { AX, CX, DX, BX, SP, BP, SI, DI };

struct Machine {
  uint8_t memory[MEMORY_SIZE];
  uint16_t registers[8];
  uint16_t ds;
  uint16_t es;
  uint16_t ss;
  int ip;
};

char errorText[160];

[[noreturn]] void failRoutine(const char* what, int offset) {
  std::snprintf(errorText, sizeof errorText,
                "Internal error: the mouse routine %s at byte %d; the mouse cannot be used.", what,
                offset + 1);
  failProgram(errorText);
}

[[noreturn]] void failUnknownByte(int value, int offset) {
  std::snprintf(errorText, sizeof errorText,
                "Internal error: the mouse routine has the unknown instruction byte %02X at byte "
                "%d; the mouse cannot be used.",
                value, offset + 1);
  failProgram(errorText);
}

// Words of the data segment, little-endian; anything outside it is a fault of the routine.
uint16_t readWord(Machine& m, uint16_t segment, uint16_t offset, int at) {
  if (segment != DATA_SEGMENT || offset > MEMORY_SIZE - 2) {
    failRoutine("reaches memory outside its data segment", at);
  }
  return static_cast<uint16_t>(m.memory[offset] | (m.memory[offset + 1] << 8));
}

void writeWord(Machine& m, uint16_t segment, uint16_t offset, uint16_t value, int at) {
  if (segment != DATA_SEGMENT || offset > MEMORY_SIZE - 2) {
    failRoutine("reaches memory outside its data segment", at);
  }
  m.memory[offset] = static_cast<uint8_t>(value & 0xFF);
  m.memory[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void push(Machine& m, uint16_t value, int at) {
  m.registers[SP] = static_cast<uint16_t>(m.registers[SP] - 2);
  writeWord(m, m.ss, m.registers[SP], value, at);
}

uint16_t pop(Machine& m, int at) {
  uint16_t value = readWord(m, m.ss, m.registers[SP], at);
  m.registers[SP] = static_cast<uint16_t>(m.registers[SP] + 2);
  return value;
}

uint8_t fetch(Machine& m, std::string_view code, int at) {
  if (m.ip >= static_cast<int>(code.size())) failRoutine("ends inside an instruction", at);
  return static_cast<uint8_t>(code[m.ip++]);
}

// The operand of a mov: a register, [BX] or [BP+disp8].
struct Operand {
  bool isRegister;
  int reg;
  uint16_t segment;
  uint16_t offset;
};

Operand decodeOperand(Machine& m, std::string_view code, uint8_t modrm, int at) {
  int mod = modrm >> 6;
  int rm = modrm & 7;
  if (mod == 3) return {true, rm, 0, 0};
  if (mod == 0 && rm == 7) return {false, 0, m.ds, m.registers[BX]};
  if (mod == 1 && rm == 6) {
    auto displacement = static_cast<int8_t>(fetch(m, code, at));
    return {false, 0, m.ss, static_cast<uint16_t>(m.registers[BP] + displacement)};
  }
  failUnknownByte(modrm, m.ip - 1);
}

uint16_t readOperand(Machine& m, const Operand& o, int at) {
  return o.isRegister ? m.registers[o.reg] : readWord(m, o.segment, o.offset, at);
}

void writeOperand(Machine& m, const Operand& o, uint16_t value, int at) {
  if (o.isRegister) {
    m.registers[o.reg] = value;
  } else {
    writeWord(m, o.segment, o.offset, value, at);
  }
}

void callInterrupt(Machine& m, MouseInterrupt interrupt) {
  MouseRegisters r;
  r.ax = static_cast<int16_t>(m.registers[AX]);
  r.bx = static_cast<int16_t>(m.registers[BX]);
  r.cx = static_cast<int16_t>(m.registers[CX]);
  r.dx = static_cast<int16_t>(m.registers[DX]);
  interrupt(r);
  m.registers[AX] = static_cast<uint16_t>(r.ax);
  m.registers[BX] = static_cast<uint16_t>(r.bx);
  m.registers[CX] = static_cast<uint16_t>(r.cx);
  m.registers[DX] = static_cast<uint16_t>(r.dx);
}

uint16_t cellAddress(int cell) {
  return static_cast<uint16_t>(CELL_BASE + 2 * cell);
}

// Runs from the first byte until the far return, which must find the stack as the call left it.
void run(Machine& m, std::string_view code, MouseInterrupt interrupt) {
  for (;;) {
    int at = m.ip;
    if (at >= static_cast<int>(code.size())) failRoutine("runs off its end", at);
    uint8_t op = fetch(m, code, at);
    switch (op) {
      case 0x50:
        push(m, m.registers[AX], at);
        break;
      case 0x53:
        push(m, m.registers[BX], at);
        break;
      case 0x55:
        push(m, m.registers[BP], at);
        break;
      case 0x58:
        m.registers[AX] = pop(m, at);
        break;
      case 0x5B:
        m.registers[BX] = pop(m, at);
        break;
      case 0x5D:
        m.registers[BP] = pop(m, at);
        break;
      case 0x06:
        push(m, m.es, at);
        break;
      case 0x07:
        m.es = pop(m, at);
        break;
      case 0x1E:
        push(m, m.ds, at);
        break;
      case 0x1F:
        m.ds = pop(m, at);
        break;
      case 0x8B: {  // mov reg, r/m
        uint8_t modrm = fetch(m, code, at);
        Operand source = decodeOperand(m, code, modrm, at);
        m.registers[(modrm >> 3) & 7] = readOperand(m, source, at);
        break;
      }
      case 0x89: {  // mov r/m, reg
        uint8_t modrm = fetch(m, code, at);
        Operand target = decodeOperand(m, code, modrm, at);
        writeOperand(m, target, m.registers[(modrm >> 3) & 7], at);
        break;
      }
      case 0xCD: {  // int n: only the mouse driver's
        uint8_t number = fetch(m, code, at);
        if (number != 0x33) failRoutine("raises an interrupt other than 33h", at);
        callInterrupt(m, interrupt);
        break;
      }
      case 0xCA: {  // far return, dropping imm16 bytes of arguments
        uint8_t low = fetch(m, code, at);
        uint8_t high = fetch(m, code, at);
        uint16_t returnOffset = pop(m, at);
        uint16_t returnSegment = pop(m, at);
        m.registers[SP] = static_cast<uint16_t>(m.registers[SP] + (low | (high << 8)));
        if (returnOffset != RETURN_OFFSET || returnSegment != CODE_SEGMENT ||
            m.registers[SP] != STACK_TOP) {
          failRoutine("does not leave the stack balanced at its far return", at);
        }
        if (m.registers[BP] != CALLER_FRAME) {
          failRoutine("does not give the caller's frame pointer back at its far return", at);
        }
        return;
      }
      default:
        failUnknownByte(op, at);
    }
  }
}

}  // namespace

void runMouseRoutine(std::string_view code, MouseRegisters& cells, MouseInterrupt interrupt) {
  Machine m{};
  m.ds = DATA_SEGMENT;
  m.es = DATA_SEGMENT;
  m.ss = DATA_SEGMENT;
  m.registers[SP] = STACK_TOP;
  m.registers[BP] = CALLER_FRAME;
  int16_t* values[4] = {&cells.ax, &cells.bx, &cells.cx, &cells.dx};
  for (int cell = 0; cell < 4; ++cell) {
    writeWord(m, DATA_SEGMENT, cellAddress(cell), static_cast<uint16_t>(*values[cell]), 0);
  }
  // The far call: the cell addresses, AX first, then the return address.
  for (int cell = 0; cell < 4; ++cell)
    push(m, cellAddress(cell), 0);
  push(m, CODE_SEGMENT, 0);
  push(m, RETURN_OFFSET, 0);

  run(m, code, interrupt);

  for (int cell = 0; cell < 4; ++cell) {
    *values[cell] = static_cast<int16_t>(readWord(m, DATA_SEGMENT, cellAddress(cell), 0));
  }
}
