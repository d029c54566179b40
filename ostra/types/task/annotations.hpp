// The annotation enumerations of the task structures: for common info and task info, the
// name of the union tag field and, per union-case field, the statuses of its case.
//
// They never go on the wire themselves; the union-case definitions and rules look the
// tag text up in them. Each has the shape of Task::Status: an EnumType ending in
// _UNKNOWN and a Strings::values table of the names, "_UNKNOWN" and a null pointer.
#pragma once

#include <string>

#include <kestro/enum.hpp>

#include "ostra/types/ostra_export.hpp"

namespace Com {
namespace Tarnwick {
namespace Ostra {
namespace Task {

struct OSTRA_EXPORT CommonInfoAnnotations {
  // The union tag field of common info.
  class OSTRA_EXPORT UnionTags : public ::Kestro::Enum {
   public:
    enum EnumType : int { status, _UNKNOWN };

    struct OSTRA_EXPORT Strings {
      static const char* values[_UNKNOWN + 2];

      Strings() = default;
      Strings(const Strings&) = default;
      Strings(Strings&&) = default;
      ~Strings() = default;
      Strings& operator=(const Strings& other);
      Strings& operator=(Strings&& other) noexcept;
    };

    UnionTags();
    explicit UnionTags(const std::string& text);
    UnionTags(const EnumType& value);  // NOLINT: implicit like the enumerator itself
    explicit UnionTags(int value);
    UnionTags(const UnionTags& other);
    UnionTags(UnionTags&& other) noexcept;
    UnionTags& operator=(const UnionTags& other);
    UnionTags& operator=(UnionTags&& other) noexcept;
    ~UnionTags();

    operator EnumType() const;  // NOLINT: compared as the plain enumeration
  };

  // The statuses under which "error" is set.
  class OSTRA_EXPORT ErrorUnionCases : public ::Kestro::Enum {
   public:
    enum EnumType : int { FAILED, _UNKNOWN };

    struct OSTRA_EXPORT Strings {
      static const char* values[_UNKNOWN + 2];

      Strings() = default;
      Strings(const Strings&) = default;
      Strings(Strings&&) = default;
      ~Strings() = default;
      Strings& operator=(const Strings& other);
      Strings& operator=(Strings&& other) noexcept;
    };

    ErrorUnionCases();
    explicit ErrorUnionCases(const std::string& text);
    ErrorUnionCases(const EnumType& value);  // NOLINT: implicit like the enumerator itself
    explicit ErrorUnionCases(int value);
    ErrorUnionCases(const ErrorUnionCases& other);
    ErrorUnionCases(ErrorUnionCases&& other) noexcept;
    ErrorUnionCases& operator=(const ErrorUnionCases& other);
    ErrorUnionCases& operator=(ErrorUnionCases&& other) noexcept;
    ~ErrorUnionCases();

    operator EnumType() const;  // NOLINT: compared as the plain enumeration
  };

  // The statuses under which "start_time" is set.
  class OSTRA_EXPORT StartTimeUnionCases : public ::Kestro::Enum {
   public:
    enum EnumType : int { RUNNING, BLOCKED, SUCCEEDED, FAILED, _UNKNOWN };

    struct OSTRA_EXPORT Strings {
      static const char* values[_UNKNOWN + 2];

      Strings() = default;
      Strings(const Strings&) = default;
      Strings(Strings&&) = default;
      ~Strings() = default;
      Strings& operator=(const Strings& other);
      Strings& operator=(Strings&& other) noexcept;
    };

    StartTimeUnionCases();
    explicit StartTimeUnionCases(const std::string& text);
    StartTimeUnionCases(const EnumType& value);  // NOLINT: implicit like the enumerator itself
    explicit StartTimeUnionCases(int value);
    StartTimeUnionCases(const StartTimeUnionCases& other);
    StartTimeUnionCases(StartTimeUnionCases&& other) noexcept;
    StartTimeUnionCases& operator=(const StartTimeUnionCases& other);
    StartTimeUnionCases& operator=(StartTimeUnionCases&& other) noexcept;
    ~StartTimeUnionCases();

    operator EnumType() const;  // NOLINT: compared as the plain enumeration
  };

  // The statuses under which "end_time" is set.
  class OSTRA_EXPORT EndTimeUnionCases : public ::Kestro::Enum {
   public:
    enum EnumType : int { SUCCEEDED, FAILED, _UNKNOWN };

    struct OSTRA_EXPORT Strings {
      static const char* values[_UNKNOWN + 2];

      Strings() = default;
      Strings(const Strings&) = default;
      Strings(Strings&&) = default;
      ~Strings() = default;
      Strings& operator=(const Strings& other);
      Strings& operator=(Strings&& other) noexcept;
    };

    EndTimeUnionCases();
    explicit EndTimeUnionCases(const std::string& text);
    EndTimeUnionCases(const EnumType& value);  // NOLINT: implicit like the enumerator itself
    explicit EndTimeUnionCases(int value);
    EndTimeUnionCases(const EndTimeUnionCases& other);
    EndTimeUnionCases(EndTimeUnionCases&& other) noexcept;
    EndTimeUnionCases& operator=(const EndTimeUnionCases& other);
    EndTimeUnionCases& operator=(EndTimeUnionCases&& other) noexcept;
    ~EndTimeUnionCases();

    operator EnumType() const;  // NOLINT: compared as the plain enumeration
  };
};

struct OSTRA_EXPORT InfoAnnotations {
  // The union tag field of task info.
  class OSTRA_EXPORT UnionTags : public ::Kestro::Enum {
   public:
    enum EnumType : int { status, _UNKNOWN };

    struct OSTRA_EXPORT Strings {
      static const char* values[_UNKNOWN + 2];

      Strings() = default;
      Strings(const Strings&) = default;
      Strings(Strings&&) = default;
      ~Strings() = default;
      Strings& operator=(const Strings& other);
      Strings& operator=(Strings&& other) noexcept;
    };

    UnionTags();
    explicit UnionTags(const std::string& text);
    UnionTags(const EnumType& value);  // NOLINT: implicit like the enumerator itself
    explicit UnionTags(int value);
    UnionTags(const UnionTags& other);
    UnionTags(UnionTags&& other) noexcept;
    UnionTags& operator=(const UnionTags& other);
    UnionTags& operator=(UnionTags&& other) noexcept;
    ~UnionTags();

    operator EnumType() const;  // NOLINT: compared as the plain enumeration
  };

  // The statuses under which "error" is set.
  class OSTRA_EXPORT ErrorUnionCases : public ::Kestro::Enum {
   public:
    enum EnumType : int { FAILED, _UNKNOWN };

    struct OSTRA_EXPORT Strings {
      static const char* values[_UNKNOWN + 2];

      Strings() = default;
      Strings(const Strings&) = default;
      Strings(Strings&&) = default;
      ~Strings() = default;
      Strings& operator=(const Strings& other);
      Strings& operator=(Strings&& other) noexcept;
    };

    ErrorUnionCases();
    explicit ErrorUnionCases(const std::string& text);
    ErrorUnionCases(const EnumType& value);  // NOLINT: implicit like the enumerator itself
    explicit ErrorUnionCases(int value);
    ErrorUnionCases(const ErrorUnionCases& other);
    ErrorUnionCases(ErrorUnionCases&& other) noexcept;
    ErrorUnionCases& operator=(const ErrorUnionCases& other);
    ErrorUnionCases& operator=(ErrorUnionCases&& other) noexcept;
    ~ErrorUnionCases();

    operator EnumType() const;  // NOLINT: compared as the plain enumeration
  };

  // The statuses under which "start_time" is set.
  class OSTRA_EXPORT StartTimeUnionCases : public ::Kestro::Enum {
   public:
    enum EnumType : int { RUNNING, BLOCKED, SUCCEEDED, FAILED, _UNKNOWN };

    struct OSTRA_EXPORT Strings {
      static const char* values[_UNKNOWN + 2];

      Strings() = default;
      Strings(const Strings&) = default;
      Strings(Strings&&) = default;
      ~Strings() = default;
      Strings& operator=(const Strings& other);
      Strings& operator=(Strings&& other) noexcept;
    };

    StartTimeUnionCases();
    explicit StartTimeUnionCases(const std::string& text);
    StartTimeUnionCases(const EnumType& value);  // NOLINT: implicit like the enumerator itself
    explicit StartTimeUnionCases(int value);
    StartTimeUnionCases(const StartTimeUnionCases& other);
    StartTimeUnionCases(StartTimeUnionCases&& other) noexcept;
    StartTimeUnionCases& operator=(const StartTimeUnionCases& other);
    StartTimeUnionCases& operator=(StartTimeUnionCases&& other) noexcept;
    ~StartTimeUnionCases();

    operator EnumType() const;  // NOLINT: compared as the plain enumeration
  };

  // The statuses under which "end_time" is set.
  class OSTRA_EXPORT EndTimeUnionCases : public ::Kestro::Enum {
   public:
    enum EnumType : int { SUCCEEDED, FAILED, _UNKNOWN };

    struct OSTRA_EXPORT Strings {
      static const char* values[_UNKNOWN + 2];

      Strings() = default;
      Strings(const Strings&) = default;
      Strings(Strings&&) = default;
      ~Strings() = default;
      Strings& operator=(const Strings& other);
      Strings& operator=(Strings&& other) noexcept;
    };

    EndTimeUnionCases();
    explicit EndTimeUnionCases(const std::string& text);
    EndTimeUnionCases(const EnumType& value);  // NOLINT: implicit like the enumerator itself
    explicit EndTimeUnionCases(int value);
    EndTimeUnionCases(const EndTimeUnionCases& other);
    EndTimeUnionCases(EndTimeUnionCases&& other) noexcept;
    EndTimeUnionCases& operator=(const EndTimeUnionCases& other);
    EndTimeUnionCases& operator=(EndTimeUnionCases&& other) noexcept;
    ~EndTimeUnionCases();

    operator EnumType() const;  // NOLINT: compared as the plain enumeration
  };

  // The statuses under which "progress" is set.
  class OSTRA_EXPORT ProgressUnionCases : public ::Kestro::Enum {
   public:
    enum EnumType : int { RUNNING, BLOCKED, SUCCEEDED, FAILED, _UNKNOWN };

    struct OSTRA_EXPORT Strings {
      static const char* values[_UNKNOWN + 2];

      Strings() = default;
      Strings(const Strings&) = default;
      Strings(Strings&&) = default;
      ~Strings() = default;
      Strings& operator=(const Strings& other);
      Strings& operator=(Strings&& other) noexcept;
    };

    ProgressUnionCases();
    explicit ProgressUnionCases(const std::string& text);
    ProgressUnionCases(const EnumType& value);  // NOLINT: implicit like the enumerator itself
    explicit ProgressUnionCases(int value);
    ProgressUnionCases(const ProgressUnionCases& other);
    ProgressUnionCases(ProgressUnionCases&& other) noexcept;
    ProgressUnionCases& operator=(const ProgressUnionCases& other);
    ProgressUnionCases& operator=(ProgressUnionCases&& other) noexcept;
    ~ProgressUnionCases();

    operator EnumType() const;  // NOLINT: compared as the plain enumeration
  };

  // The statuses under which "result" is set.
  class OSTRA_EXPORT ResultUnionCases : public ::Kestro::Enum {
   public:
    enum EnumType : int { RUNNING, BLOCKED, SUCCEEDED, FAILED, _UNKNOWN };

    struct OSTRA_EXPORT Strings {
      static const char* values[_UNKNOWN + 2];

      Strings() = default;
      Strings(const Strings&) = default;
      Strings(Strings&&) = default;
      ~Strings() = default;
      Strings& operator=(const Strings& other);
      Strings& operator=(Strings&& other) noexcept;
    };

    ResultUnionCases();
    explicit ResultUnionCases(const std::string& text);
    ResultUnionCases(const EnumType& value);  // NOLINT: implicit like the enumerator itself
    explicit ResultUnionCases(int value);
    ResultUnionCases(const ResultUnionCases& other);
    ResultUnionCases(ResultUnionCases&& other) noexcept;
    ResultUnionCases& operator=(const ResultUnionCases& other);
    ResultUnionCases& operator=(ResultUnionCases&& other) noexcept;
    ~ResultUnionCases();

    operator EnumType() const;  // NOLINT: compared as the plain enumeration
  };
};

}  // namespace Task
}  // namespace Ostra
}  // namespace Tarnwick
}  // namespace Com
