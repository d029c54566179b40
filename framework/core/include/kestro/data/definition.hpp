// Data definitions: the wire shape of a type, as a tree of definition objects.
//
// Every factory returns a new object. A structure that contains itself is defined through
// a StructRefDefinition bound to the finished structure; the reference holds it weakly, so
// a definition tree with such a cycle is still freed when its last owner lets go.
// Printing (ToString) and destroying a tree use work lists, not the call stack, so a
// definition may nest to any depth.
//
// Definition kind codes (GetType().kind): the primitives use the kind code of their
// values (1 void, 2 boolean, 3 integer, 5 string, 11 secret, 12 date-time), 7 optional,
// 8 list, 9 structure, 24 structure reference, 25 union case, 26 opaque value,
// 27 dynamic error.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <boost/logic/tribool.hpp>

#include <kestro/basic_types.hpp>
#include <kestro/core_export.hpp>
#include <kestro/data/dynamic.hpp>
#include <kestro/data/value.hpp>

namespace Kestro {
namespace Data {

constexpr std::uint32_t kStructRefDefinitionKind = 24;
constexpr std::uint32_t kUnionCaseDefinitionKind = 25;
constexpr std::uint32_t kOpaqueDefinitionKind = 26;
constexpr std::uint32_t kDynamicErrorDefinitionKind = 27;

namespace detail {
template <class Node>
class ReleaseList;
}  // namespace detail

class KESTRO_CORE_EXPORT DataDefinition {
 public:
  virtual DataType GetType() const = 0;
  // A readable form of the tree; a structure reference prints its name only.
  virtual std::string ToString() const = 0;
  virtual ~DataDefinition();

  // The definition of a primitive: Void, std::string, std::int64_t, bool, DateTime,
  // SecretString, DynamicError and Opaque.
  template <class T>
  static std::shared_ptr<const DataDefinition> Create();

 protected:
  DataDefinition() = default;
  // Where a definition with children waits for its turn when its dying parent hands it
  // over, so that releasing a tree needs no memory; null for those without children.
  virtual std::shared_ptr<const DataDefinition>* ReleaseLink() const noexcept;

 private:
  template <class Node>
  friend class detail::ReleaseList;
};

using DataDefinitionPtr = std::shared_ptr<const DataDefinition>;

template <>
KESTRO_CORE_EXPORT DataDefinitionPtr DataDefinition::Create<Void>();
template <>
KESTRO_CORE_EXPORT DataDefinitionPtr DataDefinition::Create<std::string>();
template <>
KESTRO_CORE_EXPORT DataDefinitionPtr DataDefinition::Create<std::int64_t>();
template <>
KESTRO_CORE_EXPORT DataDefinitionPtr DataDefinition::Create<bool>();
template <>
KESTRO_CORE_EXPORT DataDefinitionPtr DataDefinition::Create<DateTime>();
template <>
KESTRO_CORE_EXPORT DataDefinitionPtr DataDefinition::Create<SecretString>();
template <>
KESTRO_CORE_EXPORT DataDefinitionPtr DataDefinition::Create<DynamicError>();
template <>
KESTRO_CORE_EXPORT DataDefinitionPtr DataDefinition::Create<Opaque>();

// A definition that is its kind and nothing more: primitives, opaque values, errors.
class KESTRO_CORE_EXPORT PrimitiveDefinition final : public DataDefinition {
 public:
  explicit PrimitiveDefinition(std::uint32_t kind) : kind_(kind) {}
  DataType GetType() const override { return {kind_}; }
  std::string ToString() const override;

 private:
  std::uint32_t kind_;
};

class KESTRO_CORE_EXPORT StructDefinition final : public DataDefinition {
 public:
  using Fields = std::map<std::string, DataDefinitionPtr>;

  static std::shared_ptr<StructDefinition> GetInstance(const std::string& name,
                                                       const Fields& fields);
  StructDefinition(const std::string& name, const Fields& fields) : name_(name), fields_(fields) {}
  ~StructDefinition() override;

  DataType GetType() const override { return {kStructKind}; }
  std::string ToString() const override;
  const std::string& name() const { return name_; }
  const Fields& fields() const { return fields_; }

 protected:
  std::shared_ptr<const DataDefinition>* ReleaseLink() const noexcept override {
    return &releaseLink_;
  }

 private:
  std::string name_;
  Fields fields_;
  mutable DataDefinitionPtr releaseLink_;
};

// Stands for the structure of its name while that structure is still being defined.
class KESTRO_CORE_EXPORT StructRefDefinition final : public DataDefinition {
 public:
  static std::shared_ptr<StructRefDefinition> GetInstance(const std::string& name);
  explicit StructRefDefinition(const std::string& name) : name_(name) {}

  DataType GetType() const override { return {kStructRefDefinitionKind}; }
  std::string ToString() const override;
  const std::string& name() const { return name_; }

  // Binds the reference to the finished structure definition.
  void targetDefinition(const DataDefinitionPtr& target) { target_ = target; }
  // The bound structure; empty before binding and after the tree is gone.
  DataDefinitionPtr target() const { return target_.lock(); }

 private:
  std::string name_;
  std::weak_ptr<const DataDefinition> target_;
};

class KESTRO_CORE_EXPORT ListDefinition final : public DataDefinition {
 public:
  static std::shared_ptr<ListDefinition> GetInstance(const DataDefinitionPtr& element);
  explicit ListDefinition(const DataDefinitionPtr& element) : element_(element) {}
  ~ListDefinition() override;

  DataType GetType() const override { return {kListKind}; }
  std::string ToString() const override;
  const DataDefinitionPtr& element() const { return element_; }

 protected:
  std::shared_ptr<const DataDefinition>* ReleaseLink() const noexcept override {
    return &releaseLink_;
  }

 private:
  DataDefinitionPtr element_;
  mutable DataDefinitionPtr releaseLink_;
};

class KESTRO_CORE_EXPORT OptionalDefinition final : public DataDefinition {
 public:
  static std::shared_ptr<OptionalDefinition> GetInstance(const DataDefinitionPtr& element);
  explicit OptionalDefinition(const DataDefinitionPtr& element) : element_(element) {}
  ~OptionalDefinition() override;

  DataType GetType() const override { return {kOptionalKind}; }
  std::string ToString() const override;
  const DataDefinitionPtr& element() const { return element_; }

 protected:
  std::shared_ptr<const DataDefinition>* ReleaseLink() const noexcept override {
    return &releaseLink_;
  }

 private:
  DataDefinitionPtr element_;
  mutable DataDefinitionPtr releaseLink_;
};

// A field that is set or not depending on the union tag field of its structure. The case
// test, called with the tag's text, answers true (the field must be set), indeterminate
// (it may be set) or false (it must not be set).
class KESTRO_CORE_EXPORT UnionCaseDefinition final : public DataDefinition {
 public:
  using CaseTest = std::function<boost::logic::tribool(const std::string&)>;

  static std::shared_ptr<UnionCaseDefinition> GetInstance(const DataDefinitionPtr& element,
                                                          const std::string& tagField,
                                                          const CaseTest& caseTest);
  UnionCaseDefinition(const DataDefinitionPtr& element, const std::string& tagField,
                      const CaseTest& caseTest)
      : element_(element), tagField_(tagField), caseTest_(caseTest) {}
  ~UnionCaseDefinition() override;

  DataType GetType() const override { return {kUnionCaseDefinitionKind}; }
  std::string ToString() const override;
  const DataDefinitionPtr& element() const { return element_; }
  const std::string& tagField() const { return tagField_; }
  const CaseTest& caseTest() const { return caseTest_; }

 protected:
  std::shared_ptr<const DataDefinition>* ReleaseLink() const noexcept override {
    return &releaseLink_;
  }

 private:
  DataDefinitionPtr element_;
  std::string tagField_;
  CaseTest caseTest_;
  mutable DataDefinitionPtr releaseLink_;
};

}  // namespace Data
}  // namespace Kestro
